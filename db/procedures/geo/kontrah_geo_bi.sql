CREATE OR REPLACE TRIGGER kontrah_geo_bi BEFORE INSERT ON kontrah FOR EACH ROW
  -- The main address is the server's, whatever the client wrote: composed
  -- from the address rows as f_geo_AdresGlowny composes it (type F, else
  -- another; of several, the last in order). Only a key that address rows
  -- name (kontrah_geo_klucze) has any: any other counterparty gets an empty
  -- one after one read of that table, so a bulk load opens no view of the
  -- address rows per row. Both reads lock (read the rows as committed last):
  -- a session storing this key's first address row is waited for.
  -- A bulk load (kontrah_bulk_load) reads the main addresses of all its
  -- counterparties the same way in one statement before their rows go in,
  -- and writes them with the rows.
BEGIN
  DECLARE v_named INT DEFAULT 0;
  IF IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    SELECT COUNT(*) INTO v_named FROM @AUTH@.kontrah_geo_klucze M WHERE M.GUID = NEW.GUID LOCK IN SHARE MODE;
    IF v_named = 0 THEN
      SET NEW.AdresGlowny = '';
    ELSE
      SET NEW.AdresGlowny = IFNULL((SELECT SUBSTRING(MAX(CONCAT(l.AdrTyp LIKE '%;F;%', l.Adres)), 2)
                                      FROM @AUTH@.geo_kelt_adr_link l
                                     WHERE l.objGUID = NEW.GUID AND l.objTable = 'kontrah' LOCK IN SHARE MODE), '');
    END IF;
  END IF;
END
