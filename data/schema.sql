-- The three tables of base.mdb. The declared types tell the editor each column's kind:
-- INTEGER, INTEGER PRIMARY KEY (auto-increment), VARCHAR(n) text, NVARCHAR(n) Unicode text,
-- LONGTEXT memo and BLOB binary.

CREATE TABLE Themes (
    -- The database gives a theme added without a key the next one (1 in an empty base);
    -- the editor writes it as a plain integer, so a theme's key can also be typed.
    th_id   INTEGER PRIMARY KEY,
    th_name VARCHAR(50)
);

CREATE TABLE Categories (
    cat_id   INTEGER PRIMARY KEY AUTOINCREMENT,
    cat_name NVARCHAR(50),
    theme_id INTEGER
);
CREATE INDEX Categories_theme_id ON Categories (theme_id);

CREATE TABLE Questions (
    q_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    q_text      LONGTEXT,
    category_id INTEGER,
    q_img       BLOB,
    q_cost      INTEGER,
    q_answer    NVARCHAR(255),
    -- A question added in the editor is playable at once.
    q_en        INTEGER DEFAULT 1
);
CREATE INDEX Questions_category_id ON Questions (category_id);
