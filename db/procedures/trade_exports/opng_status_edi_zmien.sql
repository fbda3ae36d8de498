CREATE OR REPLACE PROCEDURE opng_status_edi_zmien(IN p_guid VARCHAR(38), IN p_value INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The EDI sending status of a stored document set to a value of the
  -- dictionary STATUSY_EDI, with its activity-log row (place 2000, action
  -- 130, "Zmiana statusu wysyłki eDD na: "<name>""), in one transaction of
  -- its own. Needs level 1 of "Zmiana_statusu_wysylki_eDD" and a document
  -- the session's person sees. One row: Wynik 1 changed, 0 not; Komunikat
  -- why not. The mark is written with its road noted (_opng_mark_road):
  -- the documents' guard lets no other statement change it.
BEGIN
  DECLARE v_name VARCHAR(250) DEFAULT NULL;
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_result INT DEFAULT 0;
  DECLARE v_text VARCHAR(300) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Statusu wysyłki nie zmienia się wewnątrz otwartej transakcji.');
  SELECT DisplayValue INTO v_name FROM @AUTH@.slowniki_pierwotne
   WHERE Slownik_GUID = 'STATUSY_EDI' AND `Value` = CAST(p_value AS CHAR) LIMIT 1;
  START TRANSACTION;
  SELECT o.GUID INTO v_guid FROM @AUTH@.opng o
   WHERE o.GUID = p_guid AND o.deleted = 0 AND o.tymczasowa < 2 AND o.nrdokfin <> 'LOCKED'
     AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0
   LIMIT 1 FOR UPDATE;
  IF _sys_right_level('Zmiana_statusu_wysylki_eDD') <= 0 THEN
    SET v_text = 'Brak uprawnienia "Zmiana_statusu_wysylki_eDD" - Zmiany statusu wysyłki eDD';
  ELSEIF v_guid IS NULL THEN
    SET v_text = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  ELSEIF v_name IS NULL THEN
    SET v_text = 'Nie ma takiego statusu wysyłki.';
  ELSE
    CALL _opng_mark_road(v_guid, 1);
    UPDATE @AUTH@.opng SET statusEDI = p_value WHERE GUID = v_guid;
    CALL _opng_mark_road(v_guid, 0);
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
      VALUES ('', '', 2000, 130, v_guid, '', CONCAT('Zmiana statusu wysyłki eDD na: "', v_name, '"'));
    SET v_result = 1;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
