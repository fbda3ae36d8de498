-- Languages of the user interface and of object translations.
CREATE TABLE IF NOT EXISTS languages (
  lang_id VARCHAR(6) NOT NULL PRIMARY KEY,
  name VARCHAR(50) NOT NULL DEFAULT '',
  active TINYINT NOT NULL DEFAULT 1,
  img_id INT NULL,
  character_set VARCHAR(30) NULL
) ENGINE=InnoDB;

-- Translations: the user-interface dictionary (object_name empty; fromstr
-- the text in from_lang, tostr its translation into to_lang within context)
-- and the translations of database objects (object_name the table,
-- object_key the record's key).
CREATE TABLE IF NOT EXISTS lang_translations (
  GUID VARCHAR(38) NOT NULL PRIMARY KEY,
  context VARCHAR(100) NOT NULL DEFAULT '',
  from_lang VARCHAR(6) NOT NULL DEFAULT 'pl',
  to_lang VARCHAR(6) NOT NULL DEFAULT '',
  fromstr VARCHAR(250) NOT NULL DEFAULT '',
  tostr VARCHAR(250) NOT NULL DEFAULT '',
  object_name VARCHAR(50) NOT NULL DEFAULT '',
  object_key VARCHAR(38) NOT NULL DEFAULT '',
  KEY lang_translations_lookup (to_lang, context, fromstr),
  KEY lang_translations_object (object_name, object_key)
) ENGINE=InnoDB;

-- One row per context, source language, target language and source text:
-- an object has one translation into each language.
ALTER TABLE lang_translations
  ADD UNIQUE KEY IF NOT EXISTS lang_translations_row (context, from_lang, to_lang, fromstr);

-- A row written without a key (the translation dialog sends none) gets a
-- new braced GUID.
CREATE OR REPLACE TRIGGER lang_translations_bi BEFORE INSERT ON lang_translations FOR EACH ROW
  SET NEW.GUID = IF(IFNULL(NEW.GUID, '') = '', CONCAT('{', UPPER(UUID()), '}'), NEW.GUID);
