CREATE OR REPLACE PROCEDURE geo_kelt_adr_link_NED(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(50),
                                                  IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50),
                                                  IN p_obj VARCHAR(38), IN p_table VARCHAR(38), IN p_typ VARCHAR(20),
                                                  IN p10 VARCHAR(50), IN p11 VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The delivery ('Dost') or receipt ('Odbior') address of a document
  -- (p_table 'opng') or an order ('zmng'):
  --   'REC.CLONE': the address p_guid of a counterparty or of its location
  --     becomes the object's address of the type, in place of the one it had;
  --     'DEFAULT' takes the main address of the object's counterparty. The
  --     new row's GUID is answered (nowy_GUID);
  --   'REC.DELETE': the object's address p_guid is taken away; addresses of
  --     counterparties are never touched.
  -- The object's row is locked while its address changes, so two stations
  -- choosing at once leave one address of the type; both steps are one
  -- transaction (the caller's, when one is open).
BEGIN
  DECLARE v_own INT DEFAULT 0;
  DECLARE v_src VARCHAR(38) DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_new VARCHAR(38);
  DECLARE v_n INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF p_action = 'REC.DELETE' THEN
    DELETE FROM geo_kelt_adr_link
     WHERE GUID = p_guid AND objTable IN ('opng', 'zmng') AND AdrTyp IN ('Dost', 'Odbior');
  ELSEIF p_action = 'REC.CLONE' THEN
    IF IFNULL(p_table, '') NOT IN ('opng', 'zmng') OR IFNULL(p_typ, '') NOT IN ('Dost', 'Odbior') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_adr_link_NED: adres można dołączyć tylko do dokumentu lub zamówienia.';
    END IF;
    IF @@in_transaction = 0 THEN
      SET v_own = 1;
      START TRANSACTION;
    END IF;
    -- The object: a stored document or order, or its edit copy.
    IF p_table = 'opng' THEN
      SELECT COUNT(*), MAX(kontrGUID) INTO v_n, v_kontr FROM opng WHERE GUID = p_obj FOR UPDATE;
      IF v_n = 0 THEN
        SELECT COUNT(*), MAX(kontrGUID) INTO v_n, v_kontr FROM opng_e WHERE GUID = p_obj FOR UPDATE;
      END IF;
    ELSE
      SELECT COUNT(*), MAX(kontrGUID) INTO v_n, v_kontr FROM zmng WHERE GUID = p_obj FOR UPDATE;
    END IF;
    IF v_n = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono dokumentu, do którego dołączany jest adres.';
    END IF;
    SET v_new = CONCAT('{', UPPER(UUID()), '}');
    IF p_guid = 'DEFAULT' THEN
      SELECT GUID INTO v_src FROM geo_kelt_adr_link
       WHERE objGUID = v_kontr AND objTable = 'kontrah'
       ORDER BY (AdrTyp LIKE '%;F;%' OR AdrTyp = 'F') DESC, LENGTH(Adres) DESC, GUID LIMIT 1;
    ELSE
      SELECT GUID INTO v_src FROM geo_kelt_adr_link
       WHERE GUID = p_guid AND objTable IN ('kontrah', 'erp_area_nodes');
      IF v_src IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono wybranego adresu kontrahenta.';
      END IF;
    END IF;
    DELETE FROM geo_kelt_adr_link WHERE objGUID = p_obj AND objTable = p_table AND AdrTyp = p_typ;
    IF v_src IS NOT NULL THEN
      INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, geo_kelt_miejsca_ID, geo_kelt_adresy_ID, NrPos, NrLoc,
                                     ZipCode, Post_ID, AdrDescr, ulica_not_GUS, IDCountry, AdrTyp, longitude,
                                     latitude, geo_accuracy)
        SELECT v_new, p_obj, p_table, geo_kelt_miejsca_ID, geo_kelt_adresy_ID, NrPos, NrLoc, ZipCode, Post_ID,
               AdrDescr, ulica_not_GUS, IDCountry, p_typ, longitude, latitude, geo_accuracy
          FROM geo_kelt_adr_link WHERE GUID = v_src;
    ELSE
      -- A counterparty without address rows: its address as typed on its card.
      INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, ZipCode, ulica_not_GUS, AdrTyp)
        SELECT v_new, p_obj, p_table, LEFT(IFNULL(zipcode, ''), 10),
               LEFT(TRIM(CONCAT(IFNULL(ulica, ''), ' ', IFNULL(NazwaMiasta, ''))), 200), p_typ
          FROM kontrah WHERE GUID = v_kontr;
    END IF;
    IF v_own = 1 THEN
      COMMIT;
    END IF;
    SELECT v_new AS nowy_GUID;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_adr_link_NED: nieznana operacja.';
  END IF;
END
