-- The program's own language and the first language to translate into.
INSERT IGNORE INTO languages (lang_id, name, active) VALUES ('pl', 'Polski', 1), ('en', 'Angielski', 1);
INSERT IGNORE INTO languages (lang_id, name, active) VALUES ('de', 'Niemiecki', 1);
