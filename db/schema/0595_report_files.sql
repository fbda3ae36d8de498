-- Report template files: the version of the program's report interface a
-- registered template needs (PresVer; a template whose script marks an
-- older interface is printed with a warning) and whether report sections
-- look for a newer copy of it in the New folder (updateAlert 1).
ALTER TABLE system_files
  ADD COLUMN IF NOT EXISTS updateAlert TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS PresVer INT NULL;
