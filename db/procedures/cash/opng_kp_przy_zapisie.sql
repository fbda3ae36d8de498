CREATE OR REPLACE PROCEDURE opng_kp_przy_zapisie(IN p_guid VARCHAR(38), IN p_zamow INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A cash sale's receipt asked for (p_zamow 1) or given up (0) before the
  -- sale's save: the KP of what the sale leaves to pay is made by the save
  -- itself when it gives the sale its number, in the save's transaction,
  -- and paired with it (_opng_kp_przy_zapisie); a save that fails or is
  -- cut off leaves neither. The request is this session's own: another
  -- session's save never reads it. The money is taken in at the first
  -- desk (by its number) whose KP the session's person may issue and whose
  -- current report is open. Refused without a logged session, without the
  -- right to settle documents (level above 0 of "opng|rodzaj|RO") and
  -- without such a desk. Answers one row: nrkasy, the desk (0 given up).
BEGIN
  DECLARE v_kasa INT DEFAULT NULL;
  IF IFNULL(p_guid, '') = '' OR NOT p_guid REGEXP '^[-{}A-Za-z0-9]{1,38}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy identyfikator dokumentu.';
  END IF;
  IF IFNULL(p_zamow, 0) = 0 THEN
    DELETE FROM @AUTH@._opng_kp_zlecenia WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
    SELECT 0 AS nrkasy;
  ELSE
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
    END IF;
    IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do rozliczania dokumentów.';
    END IF;
    SELECT MIN(k.idn) INTO v_kasa FROM @AUTH@.kasy k
     WHERE _sys_right_level(CONCAT('kasy|', k.idn, '|KP')) >= 1
       AND (SELECT r.zamkniety FROM @AUTH@._kasy_raporty r WHERE r.nrkasy = k.idn ORDER BY r.nr DESC LIMIT 1) = 0;
    IF v_kasa IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Nie ma kasy z otwartym raportem, w której możesz wystawić KP: dokument KP do tej sprzedaży nie powstanie.';
    END IF;
    -- Written by its whole key and nothing read before: no save holds a gap
    -- of the table another station's request waits for.
    INSERT INTO @AUTH@._opng_kp_zlecenia (GUID, connection_id, nrkasy) VALUES (p_guid, CONNECTION_ID(), v_kasa)
      ON DUPLICATE KEY UPDATE nrkasy = VALUES(nrkasy);
    SELECT v_kasa AS nrkasy;
  END IF;
END
