CREATE OR REPLACE PROCEDURE fk_dekretacja(IN p_akcja VARCHAR(20), IN p_idnoper VARCHAR(38), IN p_osoba VARCHAR(38),
                                          IN p_arg1 VARCHAR(100), IN p_arg2 VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
  -- 'CHECK_UPR': whether the logged person may open the posting p_idnoper
  -- for editing: every account of its lines lies in one of his groups (an
  -- account without a group, or one missing in the chart, is group "ALL"),
  -- or he is an administrator. Answers OK 1 or 0. The person is the
  -- session's, whatever p_osoba names (the register passes the logged
  -- person; another person's GUID answers 0). p_arg1 and p_arg2 are not
  -- used.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_ok INT DEFAULT 0;
  IF IFNULL(p_akcja, '') <> 'CHECK_UPR' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_dekretacja.';
  END IF;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF IFNULL(p_osoba, '') IN ('', v_person) THEN
    IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1) THEN
      SET v_ok = 1;
    ELSE
      SET v_ok = NOT EXISTS (
        SELECT 1 FROM @AUTH@.zapisy z
          LEFT JOIN @AUTH@.plankont p ON p.symbol = z.konto AND p.Rok = z.rok
         WHERE z.idnoper = p_idnoper
           AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g
                            WHERE g.osobaGUID = v_person AND g.grupaGUID = IFNULL(NULLIF(p.ugrpGUID, ''), 'ALL')));
    END IF;
  END IF;
  SELECT v_ok AS OK;
END
