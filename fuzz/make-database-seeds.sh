#!/usr/bin/env bash
# Makes the seed bases of the database fuzz target: the sample base and an empty one as the
# content tool makes them, and small variants that real and hostile files hold (odd types,
# missing tables and columns, NULLs, huge values, views in place of tables, a view that never
# ends). Pages of 512 bytes keep each seed a few kilobytes.
#     fuzz/make-database-seeds.sh BUILD-DIR OUT-DIR
set -euo pipefail
tool="$1/zorvenga-base"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$tool" new "$work/sample-base.db"
"$tool" new --empty "$work/empty-base.db"
# The variants start from a small board: theme 1 with three categories of three questions.
cp "$work/sample-base.db" "$work/small-base.db"
sqlite3 "$work/small-base.db" "
    DELETE FROM Categories WHERE cat_id > 3 AND cat_id <> 6;
    DELETE FROM Questions WHERE category_id NOT IN (SELECT cat_id FROM Categories) OR q_cost > 300;
    UPDATE Questions SET q_text = substr(q_text, 1, 12), q_answer = substr(q_answer, 1, 8);"

# seed NAME BASE SQL: a copy of BASE with SQL run on it, shrunk to 512-byte pages.
seed() {
    local name="$1" base="$2" sql="$3"
    cp "$work/$base-base.db" "$work/$name.db"
    sqlite3 "$work/$name.db" "PRAGMA page_size=512;" "VACUUM;" "$sql" "VACUUM;"
    cp "$work/$name.db" "$out/$name"
}

seed sample sample ""
seed empty empty ""
seed odd-types small "
    UPDATE Themes SET th_id = '1' WHERE th_id = 1;
    INSERT INTO Themes VALUES (2.0, x'00ff'), (NULL, 'без ключа'), ('три', 3);
    UPDATE Categories SET theme_id = '1' WHERE cat_id = 2;
    UPDATE Categories SET theme_id = 1.0, cat_name = 42 WHERE cat_id = 3;
    UPDATE Questions SET q_cost = 'сто' WHERE q_id = 1;
    UPDATE Questions SET q_cost = 2.5, q_text = x'c328' WHERE q_id = 2;
    UPDATE Questions SET q_img = 'текст', q_answer = x'fffe' WHERE q_id = 3;
    UPDATE Questions SET q_en = '1', category_id = '1' WHERE q_id = 4;"
seed nulls small "
    UPDATE Themes SET th_name = NULL;
    UPDATE Categories SET cat_name = NULL WHERE cat_id % 2 = 0;
    UPDATE Categories SET theme_id = NULL WHERE cat_id = 5;
    UPDATE Questions SET q_text = NULL, q_answer = NULL, q_cost = NULL WHERE q_id % 3 = 0;
    UPDATE Questions SET category_id = NULL WHERE q_id = 2;"
seed huge-values small "
    INSERT INTO Themes VALUES (9223372036854775807, 'max'), (-9223372036854775808, 'min'),
                              (1e300, 'huge'), (-1e308, 'tiny'), (9e999, 'inf');
    UPDATE Questions SET q_cost = 9223372036854775807 WHERE q_id = 1;
    UPDATE Questions SET q_cost = -9223372036854775808 WHERE q_id = 2;
    UPDATE Questions SET q_cost = 1e300 WHERE q_id = 3;
    UPDATE Questions SET category_id = 1e300 WHERE q_id = 30;
    UPDATE Questions SET q_text = printf('%.600c', 'я') WHERE q_id = 4;
    UPDATE Categories SET cat_name = printf('%.300c', 'ж') WHERE cat_id = 1;"
seed no-themes small "DROP TABLE Themes;"
seed no-categories small "DROP TABLE Categories;"
seed no-questions small "DROP TABLE Questions;"
seed missing-columns small "
    ALTER TABLE Questions DROP COLUMN q_answer;
    ALTER TABLE Categories RENAME COLUMN cat_name TO name;"
seed type-mismatch small "
    ALTER TABLE Questions RENAME TO OldQuestions;
    CREATE TABLE Questions (q_id TEXT, q_text INTEGER, category_id REAL, q_img VARCHAR(5),
                            q_cost TEXT, q_answer BLOB, q_en);
    INSERT INTO Questions SELECT * FROM OldQuestions;
    DROP TABLE OldQuestions;"
seed views small "
    ALTER TABLE Categories RENAME TO RealCategories;
    CREATE VIEW Categories AS SELECT cat_id, cat_name, theme_id FROM RealCategories
        UNION ALL SELECT cat_id + 100, upper(cat_name), 1 FROM RealCategories;"
seed big-board small "
    INSERT INTO Categories (cat_name, theme_id) SELECT 'Ещё ' || value, 1 FROM generate_series(1, 6);
    INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en)
        SELECT 'В' || value, (SELECT max(cat_id) FROM Categories) - value % 6, value * 100, 'О', 1 FROM generate_series(1, 60);"
seed keys small "
    CREATE TABLE t AS SELECT * FROM Themes;
    DROP TABLE Themes;
    CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, th_name VARCHAR(50) NOT NULL);
    INSERT INTO Themes SELECT * FROM t;
    DROP TABLE t;
    CREATE TRIGGER keep_questions BEFORE DELETE ON Questions BEGIN SELECT RAISE(ABORT, 'нельзя'); END;"
seed without-rowid small "
    CREATE TABLE t AS SELECT * FROM Categories;
    DROP TABLE Categories;
    CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, cat_name NVARCHAR(50), theme_id INTEGER)
        WITHOUT ROWID;
    INSERT INTO Categories SELECT * FROM t;
    DROP TABLE t;"
seed wal small "PRAGMA journal_mode=WAL;"
# A hostile base: its categories are a view that never ends (the board's statement used to
# hang the game).
seed endless-view small "
    ALTER TABLE Categories RENAME TO RealCategories;
    CREATE VIEW Categories AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)
        SELECT n AS cat_id, 'к' AS cat_name, n % 2 + 2 AS theme_id FROM r;"
