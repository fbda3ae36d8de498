-- How a document was received (purchases) or sent (sales): the value lists
-- STATUSY_EMAIL_Z and STATUSY_EMAIL_S, kept by the firm in the value lists,
-- as the header's "Forma otrzymania dok" lists them.
CREATE OR REPLACE VIEW v_statusy_email_z AS
  SELECT s.`Value`, s.DisplayValue FROM slowniki_pierwotne s WHERE s.Slownik_GUID = 'STATUSY_EMAIL_Z';
CREATE OR REPLACE VIEW v_statusy_email_s AS
  SELECT s.`Value`, s.DisplayValue FROM slowniki_pierwotne s WHERE s.Slownik_GUID = 'STATUSY_EMAIL_S';
