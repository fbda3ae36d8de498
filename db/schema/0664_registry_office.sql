-- The registry office's list names a document's JPK type and how it was
-- received or sent by mail from the value lists (JPK_TYP_Z / JPK_TYP_S,
-- STATUSY_EMAIL_Z / STATUSY_EMAIL_S).
CREATE OR REPLACE VIEW v_jpk_typ AS
  SELECT s.Slownik_GUID, s.Value, s.DisplayValue FROM slowniki_pierwotne s
   WHERE s.Slownik_GUID IN ('JPK_TYP_Z', 'JPK_TYP_S');

CREATE OR REPLACE VIEW v_statusy_email AS
  SELECT s.Slownik_GUID, s.Value, s.DisplayValue FROM slowniki_pierwotne s
   WHERE s.Slownik_GUID IN ('STATUSY_EMAIL_Z', 'STATUSY_EMAIL_S');
