-- The values of user-defined sheets stored row by row: one row per field of
-- a sheet, under the sheet kind (Model), the record that owns the sheet
-- (Parent_GUID) and the version (Ver). One version of a document is all the
-- rows of one Model, IsDef, Ver and Parent_GUID; within it Pak_FieldName
-- names the row (case ignored, as the collation compares it), which the
-- unique key holds so that two stations never store one field twice.
CREATE TABLE IF NOT EXISTS xml_form_values (
  id BIGINT NOT NULL AUTO_INCREMENT,
  Model VARCHAR(60) NOT NULL DEFAULT '',
  IsDef INT NOT NULL DEFAULT 0,
  Ver VARCHAR(30) NOT NULL DEFAULT '',
  Parent_GUID VARCHAR(40) NOT NULL DEFAULT '',
  Pak_FieldName VARCHAR(100) NOT NULL DEFAULT '',
  Pak_DataType INT NOT NULL DEFAULT 0,
  Pak_FieldType VARCHAR(30) NOT NULL DEFAULT '',
  ftInteger INT NULL,
  ftFloat DOUBLE NULL,
  ftDateTime DATETIME NULL,
  ftBlob MEDIUMTEXT NULL,
  ftString TEXT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY ux_xml_form_values_field (Parent_GUID, Model, IsDef, Ver, Pak_FieldName)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
