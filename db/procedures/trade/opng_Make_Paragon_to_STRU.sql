CREATE OR REPLACE PROCEDURE opng_Make_Paragon_to_STRU(IN p_action VARCHAR(20), IN p_guid VARCHAR(38),
                                                     IN p_kontr VARCHAR(38), IN p_a3 VARCHAR(100),
                                                     IN p_a4 VARCHAR(100), IN p_a5 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'UPDATE': a receipt (kinds 0 and 2) becomes the document of the
  -- counterparty p_kontr, for the invoice printed to it: its counterparty,
  -- symbol, name, NIP and payer (the counterparty's payer, else the
  -- counterparty) come from the counterparty's card, all in one transaction
  -- with an activity-log row; nothing else of the receipt changes. For a
  -- receipt the session's person sees, with level 2 on its kind's key, not
  -- held by another station's edit, and a counterparty that exists and is
  -- not deleted. Answers one row Wynik (1 changed, 0 refused) and
  -- Komunikat; refused inside an open transaction and without a logged
  -- program session.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_group VARCHAR(38);
  DECLARE v_lock INT;
  DECLARE v_nr VARCHAR(100);
  DECLARE v_symbol VARCHAR(100) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF NOT (@@in_transaction = 0) THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF IFNULL(p_action, '') <> 'UPDATE' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_Make_Paragon_to_STRU: nieznana operacja.';
  END IF;
  CALL _sys_own_change('Paragonu nie zmienia się wewnątrz otwartej transakcji.');
  SET v_person = _sys_session_person();
  START TRANSACTION;
  SELECT rodzaj, ugrpGUID, IFNULL(LockFlag, 0), nrdokfin INTO v_rodzaj, v_group, v_lock, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 AND nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  IF v_rodzaj IS NULL OR v_rodzaj NOT IN (0, 2) OR NOT _opng_rejestr_widzi(v_person, v_group) THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Nie ma takiego paragonu.' AS Komunikat;
    LEAVE body;
  END IF;
  IF _sys_right_level(_opng_rodzaj_klucz(v_rodzaj)) < 2 THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Nie masz uprawnień do zmiany dokumentów tego rodzaju.' AS Komunikat;
    LEAVE body;
  END IF;
  IF v_lock <> 0 THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Dokument ten jest już używany przez innego użytkownika systemu' AS Komunikat;
    LEAVE body;
  END IF;
  SELECT symbol INTO v_symbol FROM @AUTH@.kontrah WHERE GUID = p_kontr AND deleted = 0 LIMIT 1;
  IF v_symbol IS NULL OR IFNULL(p_kontr, '') = '' THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Nie ma takiego kontrahenta.' AS Komunikat;
    LEAVE body;
  END IF;
  UPDATE @AUTH@.opng h JOIN @AUTH@.kontrah k ON k.GUID = p_kontr
     SET h.kontrGUID = k.GUID, h.kontrsymbol = LEFT(k.symbol, 30), h.KontrNazwa = LEFT(k.nazwa, 250),
         h.Kontrnip = LEFT(k.nip, 20), h.platnikGUID = IF(k.PlatnikGUID = '', k.GUID, k.PlatnikGUID)
   WHERE h.GUID = p_guid;
  INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, table_link, ip, info)
    VALUES ('', v_person, 2000, 130, p_guid, 'opng', '',
            CONCAT('Faktura do paragonu ', v_nr, ': kontrahent ', v_symbol));
  COMMIT;
  SELECT 1 AS Wynik, '' AS Komunikat;
END
