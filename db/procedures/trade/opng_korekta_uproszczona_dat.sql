CREATE OR REPLACE PROCEDURE opng_korekta_uproszczona_dat(IN p_guid VARCHAR(38), IN p_datawplywu DATE,
                                                         IN p_datawystaw DATE, IN p_datasprzed DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- "Uproszczona korekta dat" of the operations register: the receipt,
  -- issue and sale dates of a stored document (not deleted, not a number's
  -- placeholder, one the session's person sees in the register) and of all
  -- its positions, for a person with level 4 on the kind's key, in one
  -- transaction of its own with an activity-log row (place 2000, action 5);
  -- the document's stock movements are valued again (zelto_oppo_mag_tool
  -- 'UPDATE_OPNG_REC'). No date may be empty. Answers one row: Wynik 1
  -- written, 0 no such document, 3 no right; Komunikat the text for the
  -- user. Refused inside the caller's transaction.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_key VARCHAR(50);
  DECLARE v_result INT DEFAULT 1;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Dokumentu nie zmienia się wewnątrz otwartej transakcji.');
  IF p_datawplywu IS NULL OR p_datawystaw IS NULL OR p_datasprzed IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Daty dokumentu nie mogą być puste.';
  END IF;
  START TRANSACTION;
  SELECT 1, ugrpGUID, _opng_rodzaj_klucz(rodzaj) INTO v_found, v_ugrp, v_key
    FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND nrdokfin <> 'LOCKED' AND tymczasowa < 2
   ORDER BY idn LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR _opng_rejestr_widzi(v_person, v_ugrp) = 0 THEN
    SET v_result = 0, v_text = 'Nie znaleziono dokumentu w rejestrze operacji.';
  ELSEIF _sys_logon_level(v_person, v_key) < 4 THEN
    SET v_result = 3,
        v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                        v_key, '"');
  END IF;
  IF v_result = 1 THEN
    UPDATE @AUTH@.opng SET datawplywu = p_datawplywu, datawystaw = p_datawystaw, datasprzed = p_datasprzed
     WHERE GUID = p_guid;
    UPDATE @AUTH@.oppo SET datawplywu = p_datawplywu, datawystaw = p_datawystaw, datasprzed = p_datasprzed
     WHERE GUIDNg = p_guid;
    CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', p_guid, '', '', '');
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (2000, 5, p_guid, 'opng', SUBSTRING_INDEX(USER(), '@', -1),
            IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = v_person LIMIT 1), ''),
            LEFT(CONCAT('Uproszczona korekta dat: ', DATE_FORMAT(p_datawplywu, '%Y-%m-%d'), ', ',
                        DATE_FORMAT(p_datawystaw, '%Y-%m-%d'), ', ', DATE_FORMAT(p_datasprzed, '%Y-%m-%d')), 250));
    COMMIT;
  ELSE
    ROLLBACK;
  END IF;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
