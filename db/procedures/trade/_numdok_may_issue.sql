CREATE OR REPLACE PROCEDURE _numdok_may_issue(IN p_rodzaj INT, IN p_datawystaw DATE, IN p_datasprzed DATE,
                                              IN p_datawplywu DATE)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses a number for a document of kind p_rodzaj dated so (SQLSTATE
  -- 45000 with the user's text) unless the caller may issue it:
  --  - an account of the program's (a session's or a station's: every
  --    account but the owners', _sys_program_account) needs the logged
  --    session's person with the level "Wprowadzanie" (2) on the kind
  --    group's rights key where the rights set one for him; the owners'
  --    accounts (the administrator's own, the loader's) pass;
  --  - with the document settings' "Kontrola daty granicznej dok" on, a
  --    document dated on or before its group's closing date ("DataZabrOper-
  --    Sprzedaz" by issue or sale date for sales, "DataZabrOperZakupy" by
  --    receipt date for purchases, "DataZabrOper" by receipt date for the
  --    rest; orders have none) needs a level on "opng|EditPoCzasie".
  -- Internal: called by the saves' numbering routines only (not granted).
body: BEGIN
  DECLARE v_grupa INT DEFAULT NULL;
  DECLARE v_key VARCHAR(50);
  DECLARE v_program INT DEFAULT 0;
  DECLARE v_closing DATE DEFAULT NULL;
  DECLARE v_text VARCHAR(300);
  -- The kind's group, and whether the caller is the program's as the
  -- header's guard judges it (_sys_program_account: every account but an
  -- owner's). The server's role table is not read: a system table read in
  -- a transaction makes every later SAVEPOINT of that transaction fail,
  -- and a draw that leaves the commit to its caller is followed by more of
  -- the caller's work.
  SELECT (SELECT grupa FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj LIMIT 1), _sys_program_account()
    INTO v_grupa, v_program;
  IF v_grupa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego rodzaju dokumentu.';
  END IF;
  SET v_key = CASE MOD(MOD(v_grupa, 128) + 128, 128)
    WHEN 7 THEN 'zmng|poziom'
    ELSE CONCAT('opng|rodzaj|', ELT(MOD(MOD(v_grupa, 128) + 128, 128) + 1, 'ST', 'ZT', 'MG', 'SI', 'ZP', 'WE', 'KS', 'ZM',
                                     'PR', 'BN', 'KT', 'RO', 'SE', 'KA', '???', '???', '???', 'NN')) END;
  IF v_program THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    -- A key the rights leave unset for the user (no level of his or his
    -- groups', no default of the key) refuses nothing: a firm that sets no
    -- document rights numbers as before.
    IF v_key IS NOT NULL AND v_key NOT LIKE '%???%'
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g JOIN @AUTH@.uprawnienia u ON u.osobaGUID = g.grupaGUID
                        WHERE g.osobaGUID = _sys_session_person() AND u.miejsce = v_key)
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.uprawnienia_dict WHERE miejsce = v_key AND poziom_domyslny IS NOT NULL) THEN
      SET v_key = v_key;
    ELSEIF v_key IS NULL OR v_key LIKE '%???%' OR _sys_right_level(v_key) < 2 THEN
      SET v_text = CONCAT('Nie masz uprawnień do wystawiania dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                          IFNULL(v_key, '?'), '"');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
  END IF;
  -- The same closing dates the documents' guard holds (no direction: the
  -- outgoing registry letters' exemption is the guard's).
  SET v_closing = _opng_guard_closed(p_rodzaj, p_datawystaw, p_datasprzed, p_datawplywu, NULL);
  IF v_closing IS NOT NULL
     AND NOT (v_program = 0 OR _sys_right_level('opng|EditPoCzasie') > 0) THEN
    SET v_text = CONCAT('Dokument z zamkniętego okresu (data graniczna ', DATE_FORMAT(v_closing, '%Y-%m-%d'),
                        '): numeru nie nadano.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
END
