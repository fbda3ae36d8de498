CREATE OR REPLACE PROCEDURE opng_naglowek_zmien(IN p_action VARCHAR(20), IN p_guid VARCHAR(38), IN p_date DATE,
                                                IN p_text TEXT, IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The register's corrections of one stored document's header (not
  -- deleted, not a number's placeholder), each written with its
  -- activity-log row (place 2000, action 130, the station's address p_ip)
  -- in one transaction, for a person with level 4 on the kind's key (and on
  -- the new kind's key when the kind changes):
  --   'ZP_NA_ZT': a purchase invoice of kind 23 becomes kind 5 taking its
  --     goods by receipt notes (fvrudowz 1, receiving warehouse 1); one of
  --     kind 29 becomes kind 1 issuing by issue notes (fvrudowz 1, issuing
  --     warehouse 1);
  --   'DATA_POTW': a correction of kinds 3, 4, 7 or 8 gets p_date as the
  --     date its confirmation came (korekta_data_potw) and as its VAT date;
  --   'UWAGI_FE': an export invoice (kinds 50, 80) gets p_text as its
  --     remarks;
  --   'DATA_VAT': p_date becomes the document's VAT date, for a person with
  --     "FK_DEKRETUJ_OPERACJE" above 0 (not the kind's key); its log row
  --     (action 3) tells the old and the new date;
  --   'TYP_INW': a stock-taking document (kind 39) and its positions switch
  --     type: 1 becomes 0, any other 1;
  --   'ODPOWIADA': p_text, the login of a user of the program, becomes the
  --     person responsible for the document (odpowiada); a document that
  --     has him already is left as it is (Wynik 2, no log row).
  -- Answers one row: Wynik 1 changed, 0 no such document, 2 not a document
  -- the action changes, 3 no right; Komunikat the text for the user.
  -- Refused inside the caller's transaction.
BEGIN
  DECLARE v_guid VARCHAR(38);
  DECLARE v_rodzaj INT;
  DECLARE v_new INT DEFAULT NULL;
  DECLARE v_key VARCHAR(50);
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_info VARCHAR(255) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE v_action INT DEFAULT 130;
  DECLARE v_old_vat DATE DEFAULT NULL;
  DECLARE v_typ INT DEFAULT 0;
  DECLARE v_odpowiada VARCHAR(20) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Nagłówka dokumentu nie zmienia się wewnątrz otwartej transakcji.');
  IF p_action IS NULL OR p_action NOT IN ('ZP_NA_ZT', 'DATA_POTW', 'UWAGI_FE', 'DATA_VAT', 'TYP_INW', 'ODPOWIADA') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_naglowek_zmien: nieznana operacja.';
  END IF;
  IF p_action IN ('DATA_POTW', 'DATA_VAT') AND p_date IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_naglowek_zmien: brak daty.';
  END IF;
  -- The person responsible is one of the program's users as the users'
  -- list offers them.
  IF p_action = 'ODPOWIADA' AND (IFNULL(p_text, '') = '' OR NOT EXISTS (
        SELECT 1 FROM @AUTH@.osoby o LEFT JOIN @AUTH@._user_accounts u ON u.osobaGUID = o.GUID
         WHERE o.deleted = 0 AND o.rodzaj <> 0 AND IFNULL(u.user_type, o.user_type) = 1
           AND IFNULL(u.login, o.idnuser) = p_text)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego użytkownika programu.';
  END IF;
  START TRANSACTION;
  SELECT o.GUID, o.rodzaj, _opng_rodzaj_klucz(o.rodzaj), o.data_vat, o.rodzaj_typ, o.odpowiada
    INTO v_guid, v_rodzaj, v_key, v_old_vat, v_typ, v_odpowiada
    FROM @AUTH@.opng o
   WHERE o.GUID = p_guid AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  IF p_action = 'ZP_NA_ZT' THEN
    SET v_new = CASE v_rodzaj WHEN 23 THEN 5 WHEN 29 THEN 1 ELSE NULL END;
  END IF;
  IF v_guid IS NULL THEN
    SET v_result = 0, v_text = 'Nie ma takiego dokumentu.';
  ELSEIF (p_action = 'ZP_NA_ZT' AND v_new IS NULL)
      OR (p_action = 'DATA_POTW' AND v_rodzaj NOT IN (3, 4, 7, 8))
      OR (p_action = 'UWAGI_FE' AND v_rodzaj NOT IN (50, 80))
      OR (p_action = 'TYP_INW' AND v_rodzaj <> 39) THEN
    SET v_result = 2, v_text = 'Ta zmiana nie dotyczy dokumentów tego rodzaju.';
  ELSEIF p_action = 'DATA_VAT' THEN
    IF _sys_right_level('FK_DEKRETUJ_OPERACJE') < 1 THEN
      SET v_result = 3, v_text = 'Brak uprawnienia do wykonania operacji ("FK_DEKRETUJ_OPERACJE")';
    ELSE
      -- The VAT date is the bookkeeping's by its own right: the road tells
      -- the documents' guard that this routine checked it.
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET data_vat = p_date WHERE GUID = v_guid;
      CALL _opng_mark_road(v_guid, 0);
      SET v_result = 1, v_action = 3,
          v_info = CONCAT('Zmiana z ', IFNULL(DATE_FORMAT(v_old_vat, '%Y-%m-%d'), ''), ' na ',
                          DATE_FORMAT(p_date, '%Y-%m-%d'));
    END IF;
  ELSEIF _sys_right_level(v_key) < 4 OR (v_new IS NOT NULL AND _sys_right_level(_opng_rodzaj_klucz(v_new)) < 4) THEN
    SET v_result = 3,
        v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                        v_key, '"');
  ELSEIF p_action = 'ZP_NA_ZT' AND v_new = 5 THEN
    UPDATE @AUTH@.opng SET rodzaj = 5, FVRUdoWZ = 1, domagazynu = 1 WHERE GUID = v_guid;
    SET v_result = 1, v_info = 'Zmiana rodzaju dokumentu: 23 -> 5';
  ELSEIF p_action = 'ZP_NA_ZT' THEN
    UPDATE @AUTH@.opng SET rodzaj = 1, FVRUdoWZ = 1, zmagazynu = 1 WHERE GUID = v_guid;
    SET v_result = 1, v_info = 'Zmiana rodzaju dokumentu: 29 -> 1';
  ELSEIF p_action = 'DATA_POTW' THEN
    UPDATE @AUTH@.opng SET korekta_data_potw = p_date, data_vat = p_date WHERE GUID = v_guid;
    SET v_result = 1, v_info = CONCAT('Zmiana daty otrzymania potwierdzenia na ', DATE_FORMAT(p_date, '%Y-%m-%d'));
  ELSEIF p_action = 'ODPOWIADA' AND v_odpowiada = p_text THEN
    SET v_result = 2, v_text = 'Dokument ma już tę osobę odpowiedzialną.';
  ELSEIF p_action = 'ODPOWIADA' THEN
    UPDATE @AUTH@.opng SET odpowiada = p_text WHERE GUID = v_guid;
    SET v_result = 1, v_info = CONCAT('Osoba odpowiedzialna: ', p_text);
  ELSEIF p_action = 'TYP_INW' THEN
    SET v_typ = IF(v_typ = 1, 0, 1);
    UPDATE @AUTH@.opng SET rodzaj_typ = v_typ WHERE GUID = v_guid AND rodzaj = 39;
    UPDATE @AUTH@.oppo SET rodzaj_typ = v_typ WHERE GUIDNg = v_guid;
    SET v_result = 1, v_info = CONCAT('Zmiana typu dokumentu inwentaryzacyjnego na ', v_typ);
  ELSE
    UPDATE @AUTH@.opng SET uwagi = p_text WHERE GUID = v_guid;
    SET v_result = 1, v_info = 'Ustawienie uwag FE na wzorcowe z rejestru';
  END IF;
  IF v_result = 1 THEN
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
      VALUES ('', '', 2000, v_action, v_guid, LEFT(IFNULL(p_ip, ''), 255), v_info);
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
