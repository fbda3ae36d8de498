-- How a document was received (purchases) or sent (sales): the value lists
-- STATUSY_EMAIL_Z and STATUSY_EMAIL_S as the header's "Forma otrzymania
-- dok" lists them, sorted by their texts. A firm edits the lists in the
-- value lists; these rows are where a new database starts (an existing row
-- is left as the firm wrote it).
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue, System) VALUES
  ('STATUSY_EMAIL_Z', '0', 'Papierowo', 1), ('STATUSY_EMAIL_Z', '1', 'E-mail', 1),
  ('STATUSY_EMAIL_Z', '2', 'KSeF', 1),
  ('STATUSY_EMAIL_S', '0', 'Nie wysłany', 1), ('STATUSY_EMAIL_S', '1', 'Wysłany e-mailem', 1);
CREATE OR REPLACE VIEW v_statusy_email_z AS
  SELECT s.`Value`, s.DisplayValue FROM slowniki_pierwotne s WHERE s.Slownik_GUID = 'STATUSY_EMAIL_Z';
CREATE OR REPLACE VIEW v_statusy_email_s AS
  SELECT s.`Value`, s.DisplayValue FROM slowniki_pierwotne s WHERE s.Slownik_GUID = 'STATUSY_EMAIL_S';
