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
