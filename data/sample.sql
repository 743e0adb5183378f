-- Sample content: two themes for a fresh base.mdb.

INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон');
INSERT INTO Themes (th_id, th_name) VALUES (2, 'Разное');

INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (2, 'История', 1);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (3, 'Наука', 1);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (4, 'Литература', 1);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (5, 'Искусство', 1);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (6, 'Спорт', 2);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (7, 'Кино', 2);
INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (8, 'Кухня мира', 2);

-- География
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (1, 'Какая река — самая длинная в Европе?', 1, 100, 'Волга', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (2, 'Какой город является столицей Австралии?', 1, 200, 'Канберра', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (3, 'Какое озеро — самое глубокое на Земле?', 1, 300, 'Байкал', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (4, 'Какой пролив отделяет Евразию от Северной Америки?', 1, 400, 'Берингов пролив', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (5, 'Какая гора — высочайшая вершина Африки?', 1, 500, 'Килиманджаро', 1);

-- История
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (6, 'В каком году Юрий Гагарин совершил первый в истории полёт человека в космос?', 2, 100, '1961', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (7, 'Какой город основал Пётр I в 1703 году?', 2, 200, 'Санкт-Петербург', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (8, 'В каком году произошла Куликовская битва?', 2, 300, '1380', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (9, 'Кто стал первым императором Древнего Рима?', 2, 400, 'Октавиан Август', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (10, 'Как называются мирные договоры, которыми в 1648 году завершилась Тридцатилетняя война?', 2, 500, 'Вестфальский мир', 1);

-- Наука
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (11, 'Какая планета Солнечной системы находится ближе всех к Солнцу?', 3, 100, 'Меркурий', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (12, 'Какой химический элемент обозначается символом Fe?', 3, 200, 'Железо', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (13, 'Кто сформулировал закон всемирного тяготения?', 3, 300, 'Исаак Ньютон', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (14, 'Как называется единица измерения электрического сопротивления в системе СИ?', 3, 400, 'Ом', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (15, 'Кто первым в истории стал дважды лауреатом Нобелевской премии?', 3, 500, 'Мария Склодовская-Кюри', 1);

-- Литература
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (16, 'Кто написал роман-эпопею «Война и мир»?', 4, 100, 'Лев Толстой', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (17, 'Кто автор поэмы «Руслан и Людмила»?', 4, 200, 'Александр Пушкин', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (18, 'Назовите фамилию главного героя романа Ф. М. Достоевского «Преступление и наказание».', 4, 300, 'Раскольников', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (19, 'Кто написал роман «Сто лет одиночества»?', 4, 400, 'Габриэль Гарсиа Маркес', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (20, 'Как называется поэма Данте Алигьери, состоящая из трёх частей: «Ад», «Чистилище» и «Рай»?', 4, 500, 'Божественная комедия', 1);

-- Искусство
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (21, 'Кто написал картину «Мона Лиза»?', 5, 100, 'Леонардо да Винчи', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (22, 'Какой композитор написал музыку к балету «Лебединое озеро»?', 5, 200, 'Пётр Чайковский', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (23, 'Какой художник-маринист написал картину «Девятый вал»?', 5, 300, 'Иван Айвазовский', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (24, 'Какой голландский художник написал картину «Ночной дозор»?', 5, 400, 'Рембрандт', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (25, 'Как называется техника живописи красками по сырой штукатурке?', 5, 500, 'Фреска', 1);

-- Спорт
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (26, 'Сколько колец изображено на олимпийском флаге?', 6, 100, 'Пять', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (27, 'Сколько игроков одной команды, включая вратаря, одновременно находятся на поле в футболе?', 6, 200, 'Одиннадцать', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (28, 'В каком городе в 1896 году прошли первые Олимпийские игры современности?', 6, 300, 'Афины', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (29, 'В каком виде спорта разыгрывается Кубок Стэнли?', 6, 400, 'Хоккей с шайбой', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (30, 'Какова длина марафонской дистанции в километрах?', 6, 500, '42,195 км', 1);

-- Кино
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (31, 'Как называется премия Американской академии кинематографических искусств и наук, вручаемая в виде золотой статуэтки?', 7, 100, 'Оскар', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (32, 'Кто снял фильм «Титаник» 1997 года?', 7, 200, 'Джеймс Кэмерон', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (33, 'Кто снял комедию «Иван Васильевич меняет профессию»?', 7, 300, 'Леонид Гайдай', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (34, 'Кто снял фильмы «Андрей Рублёв», «Солярис» и «Сталкер»?', 7, 400, 'Андрей Тарковский', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (35, 'Как называется главная награда Каннского кинофестиваля?', 7, 500, 'Золотая пальмовая ветвь', 1);

-- Кухня мира
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (36, 'Какой овощ придаёт борщу характерный красный цвет?', 8, 100, 'Свёкла', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (37, 'Какая страна считается родиной пиццы?', 8, 200, 'Италия', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (38, 'Как называется холодный испанский суп из протёртых томатов, огурцов и перца?', 8, 300, 'Гаспачо', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (39, 'Как называется грузинская лепёшка с сыром, которую в аджарском варианте подают в форме лодочки с яйцом?', 8, 400, 'Хачапури', 1);
INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES (40, 'Какую пряность получают из высушенных рылец цветков крокуса посевного?', 8, 500, 'Шафран', 1);
