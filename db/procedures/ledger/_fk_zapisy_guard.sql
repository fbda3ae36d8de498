CREATE OR REPLACE PROCEDURE _fk_zapisy_guard(IN p_op CHAR(1), IN p_rok INT, IN p_data DATE, IN p_korekta INT,
                                             IN p_data_korekty DATE, IN p_konto VARCHAR(50), IN p_uid VARCHAR(50),
                                             OUT p_pozabilans INT, OUT p_login VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The check of one ledger line a program account writes outside a ledger
  -- routine's road, as it is (p_op 'I' inserted, 'N' the new form of a
  -- change) or as it was ('U' before a change, 'D' deleted):
  --  - a logged session whose person holds "zapisyfk|poziom": 2 to enter,
  --    4 to change or delete a line, 3 one he wrote himself (uid);
  --  - the account in the chart of the line's year, analytic, and in a
  --    group of the person unless he is an administrator (an account
  --    without a group is group "ALL");
  --  - the date in the line's fiscal year and open (_fk_data_otwarta), or a
  --    correction (Czy_Korekta 1) with its correction date open. The year's
  --    row is read under a shared lock, so a period being closed at another
  --    station is waited for and then judged closed.
  -- Answers the chart's off-balance mark of the account (off-balance lines
  -- leave the balance checks, so the chart decides it) and the person's
  -- login, which the guard writes as the line's author.
  -- Internal: called by the lines' triggers only (not granted).
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_level INT;
  DECLARE v_admin INT DEFAULT 0;
  DECLARE v_bo DATE DEFAULT NULL;
  DECLARE v_bz DATE DEFAULT NULL;
  DECLARE v_closed DATE DEFAULT NULL;
  DECLARE v_dl INT DEFAULT NULL;
  DECLARE v_group VARCHAR(38) DEFAULT NULL;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SELECT LEFT(IFNULL(MAX(login), ''), 50), IFNULL(MAX(Administrator), 0) INTO p_login, v_admin
    FROM @AUTH@._user_accounts WHERE osobaGUID = v_person;
  SET v_level = _sys_logon_level(v_person, 'zapisyfk|poziom');
  IF p_op = 'I' AND v_level < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do wprowadzania zapisów księgowych ("zapisyfk|poziom").';
  END IF;
  IF p_op IN ('U', 'D') AND NOT (v_level >= 4 OR (v_level = 3 AND p_uid = p_login AND p_login <> '')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do zmiany zapisów księgowych ("zapisyfk|poziom").';
  END IF;

  SET v_none = 0;
  SELECT dl_potomka, IFNULL(NULLIF(ugrpGUID, ''), 'ALL'), pozabilans INTO v_dl, v_group, p_pozabilans
    FROM @AUTH@.plankont WHERE symbol = p_konto AND Rok = p_rok LIMIT 1;
  IF v_none OR v_dl IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Błąd edycji!\r\rMusi być określone konto tej pozycji!';
  END IF;
  IF v_dl <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis księgowy może dotyczyć tylko konta analitycznego.';
  END IF;
  IF NOT v_admin AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE osobaGUID = v_person AND grupaGUID = v_group) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Brak możliwości edycji.\r\nZapisy zawierają konta do których nie masz uprawnień.';
  END IF;

  SET v_none = 0;
  SELECT databo, databz, datazamkniecia INTO v_bo, v_bz, v_closed
    FROM @AUTH@.lata_obrachunkowe WHERE idn = p_rok LOCK IN SHARE MODE;
  IF v_none OR p_data IS NULL OR p_data NOT BETWEEN v_bo AND v_bz THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data dowodu musi zawierać się w roku obrachunkowym zapisu.';
  END IF;
  IF NOT _fk_data_otwarta(p_data) AND NOT (p_korekta = 1 AND _fk_data_otwarta(p_data_korekty)) THEN
    BEGIN
      DECLARE v_text VARCHAR(300) DEFAULT CONCAT('BŁĄD EDYCJI !!!\r\rData dowodu musi zawierać się w aktualnie wybranym ',
        'okresie obrachunkowym !\r(aktualna data zamknięcia to: ', IFNULL(DATE_FORMAT(v_closed, '%Y-%m-%d'), '(brak)'), ')');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END;
  END IF;
END
