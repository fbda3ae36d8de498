-- The program's register of report template files: one row per file name,
-- written when a template is resolved for use (type by extension: PRN, FRF,
-- XML, RTF, jpg, bmp, ???). Report sections join it by GUID and type "PRN".
CREATE TABLE IF NOT EXISTS system_files (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUID VARCHAR(255) NOT NULL DEFAULT '',
  FileName VARCHAR(255) NOT NULL DEFAULT '',
  Type VARCHAR(10) NOT NULL DEFAULT '',
  Last_Use DATETIME NULL,
  UNIQUE KEY system_files_FileName (FileName),
  KEY system_files_GUID (GUID, Type)
) ENGINE=InnoDB;
