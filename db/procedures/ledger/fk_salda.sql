CREATE OR REPLACE PROCEDURE fk_salda(IN p_akcja VARCHAR(20), IN p_od DATE, IN p_do DATE, IN p_rok VARCHAR(10),
                                     IN p_opis VARCHAR(250), IN p_opcje VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The opening balance (BO) of the year after the fiscal year p_rok from
  -- the balances of its accounts: one line an account with a balance
  -- other than 0 (WN when its WN lines outweigh its MA lines, else
  -- MA, the difference as amount), all in one posting "BO" of kind 1 dated
  -- the day after the closed year's last day, temporary (status 0), in the
  -- next year's chart (the same symbol).
  -- p_opcje (";" between): POZABILANS takes off-balance accounts too, Z47
  -- the accounts of classes 4 and 7, Z5 of class 5, Z9 of class 9 (left
  -- out otherwise); USUN replaces a BO the next year has already;
  -- ZAMKNIETY (the year's closing) refuses while a line of the closed year
  -- is not closed (status 2).
  -- p_opis is the BO lines' description ("Bilans otwarcia" when empty).
  -- 'BO_CHECK' only checks: status 1 and why in info when the BO cannot be
  -- made (no such year, no next year, an account with a balance missing in
  -- the next year's chart), else status 0, what will be made in info, and
  -- jestjuzBO 1 when the next year has BO lines. 'BO' makes it (refused,
  -- as status 1, over an existing BO without USUN, and when the WN and MA
  -- sums of the lines it would write, off-balance accounts aside, differ
  -- by more than 0.001) and answers status 0 and info. p_od and p_do are
  -- not used.
  -- Needs a logged session whose person has "ZapisyFK|zamkniecieroku". One
  -- unit (its own transaction, or behind a savepoint inside the caller's)
  -- with the next year's row locked, so two stations never make two BOs.
BEGIN
  DECLARE v_year INT;
  DECLARE v_bz DATE DEFAULT NULL;
  DECLARE v_next INT DEFAULT 0;
  DECLARE v_has_bo INT DEFAULT 0;
  DECLARE v_accounts INT DEFAULT 0;
  DECLARE v_wn DECIMAL(30,4) DEFAULT 0;
  DECLARE v_ma DECIMAL(30,4) DEFAULT 0;
  DECLARE v_missing TEXT DEFAULT NULL;
  DECLARE v_made INT DEFAULT 0;
  DECLARE v_status INT DEFAULT 1;
  DECLARE v_info TEXT DEFAULT '';
  DECLARE v_opcje VARCHAR(110) DEFAULT CONCAT(';', UPPER(REPLACE(IFNULL(p_opcje, ''), ' ', '')), ';');
  DECLARE v_off INT;
  DECLARE v_z47 INT;
  DECLARE v_z5 INT;
  DECLARE v_z9 INT;
  DECLARE v_replace INT;
  DECLARE v_closing INT;
  DECLARE v_open_lines INT DEFAULT 0;
  DECLARE v_opis VARCHAR(250) DEFAULT IF(TRIM(IFNULL(p_opis, '')) = '', 'Bilans otwarcia', TRIM(p_opis));
  DECLARE v_login VARCHAR(50);
  DECLARE v_posting VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_salda_sp;
    END IF;
    RESIGNAL;
  END;

  IF p_akcja NOT IN ('BO_CHECK', 'BO') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_salda.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do kreowania bilansu otwarcia.';
  END IF;
  IF IFNULL(p_rok, '') NOT REGEXP '^[0-9]{1,4}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny rok obrachunkowy.';
  END IF;
  SET v_year = CAST(p_rok AS UNSIGNED);
  SET v_off = LOCATE(';POZABILANS;', v_opcje) > 0;
  SET v_z47 = LOCATE(';Z47;', v_opcje) > 0;
  SET v_z5 = LOCATE(';Z5;', v_opcje) > 0;
  SET v_z9 = LOCATE(';Z9;', v_opcje) > 0;
  SET v_replace = LOCATE(';USUN;', v_opcje) > 0;
  SET v_closing = LOCATE(';ZAMKNIETY;', v_opcje) > 0;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_salda_sp;
  END IF;
  SET v_started = 1;

  SELECT databz INTO v_bz FROM @AUTH@.lata_obrachunkowe WHERE idn = v_year;
  SELECT COUNT(*) INTO v_next FROM @AUTH@.lata_obrachunkowe WHERE idn = v_year + 1 FOR UPDATE;
  SET v_has_bo = EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE rok = v_year + 1 AND rodzaj_fk IN (1, 2));
  IF v_closing THEN
    SELECT COUNT(*) INTO v_open_lines FROM @AUTH@.zapisy WHERE rok = v_year AND status < 2;
  END IF;

  -- The balances of the closed year's accounts that go into the BO.
  -- The BO's two sides are summed as its lines will be written; an
  -- off-balance account has no counter-side and stays out of the sums.
  SELECT COUNT(*),
         GROUP_CONCAT(IF(n.symbol IS NULL, b.symbol_fmt, NULL) ORDER BY b.symbol_fmt SEPARATOR ', '),
         IFNULL(SUM(IF(b.off = 0 AND b.saldo > 0, b.saldo, 0)), 0),
         IFNULL(SUM(IF(b.off = 0 AND b.saldo < 0, -b.saldo, 0)), 0)
    INTO v_accounts, v_missing, v_wn, v_ma
    FROM (SELECT z.konto, MAX(p.symbol_fmt) AS symbol_fmt, SUM(IF(z.stronaWN, z.kwota, -z.kwota)) AS saldo,
                 MAX(p.pozabilans <> 0 OR z.pozabilans <> 0) AS off
            FROM @AUTH@.zapisy z
            JOIN @AUTH@.plankont p ON p.symbol = z.konto AND p.Rok = z.rok
           WHERE z.rok = v_year
             AND (v_off OR (z.pozabilans = 0 AND p.pozabilans = 0))
             AND (v_z47 OR LEFT(p.symbol_fmt, 1) NOT IN ('4', '7'))
             AND (v_z5 OR LEFT(p.symbol_fmt, 1) <> '5')
             AND (v_z9 OR LEFT(p.symbol_fmt, 1) <> '9')
           GROUP BY z.konto
          HAVING ROUND(saldo, 2) <> 0) b
    LEFT JOIN @AUTH@.plankont n ON n.symbol = b.konto AND n.Rok = v_year + 1;

  IF v_bz IS NULL THEN
    SET v_info = CONCAT('Brak roku obrachunkowego ', v_year, ' (albo jego daty bilansu zamknięcia).');
  ELSEIF v_next = 0 THEN
    SET v_info = CONCAT('Brak roku obrachunkowego ', v_year + 1, ': najpierw utwórz plan kont na kolejny rok.');
  ELSEIF v_open_lines > 0 THEN
    SET v_info = CONCAT('Nie wszystkie zapisy roku ', v_year, ' są zamknięte (niezamkniętych: ', v_open_lines,
                        '): najpierw zamknij okres księgowy.');
  ELSEIF v_missing IS NOT NULL THEN
    SET v_info = LEFT(CONCAT('Konta z saldem nie występują w planie kont roku ', v_year + 1, ': ', v_missing), 1000);
  ELSEIF p_akcja = 'BO_CHECK' THEN
    SET v_status = 0;
    SET v_info = CONCAT('Bilans otwarcia roku ', v_year + 1, ' z sald kont roku ', v_year, ' na dzień ',
                        DATE_FORMAT(v_bz, '%Y-%m-%d'), '. Kont z saldem: ', v_accounts, '.');
  ELSEIF v_has_bo AND NOT v_replace THEN
    SET v_info = CONCAT('Istnieją już zapisy BO na rok ', v_year + 1, '.');
  ELSEIF v_has_bo AND EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE rok = v_year + 1 AND rodzaj_fk IN (1, 2)
                                 AND status <> 0) THEN
    -- A posted or closed line is never deleted, the BO's neither.
    SET v_info = CONCAT('Bilans otwarcia roku ', v_year + 1,
                        ' jest już zaksięgowany: nie można go zastąpić.');
  ELSEIF ABS(v_wn - v_ma) > 0.001 THEN
    -- A balance that does not balance never enters the books.
    SET v_info = CONCAT('Strony nie bilansują się! (WN=', CAST(v_wn AS DECIMAL(30,2)), ', MA=',
                        CAST(v_ma AS DECIMAL(30,2)), ') Różnica : ',
                        -- a difference below a grosz is shown as it stands
                        IF(ROUND(ABS(v_wn - v_ma), 2) = 0, CAST(CAST(ABS(v_wn - v_ma) AS DECIMAL(30,4)) AS CHAR),
                           CAST(CAST(ABS(v_wn - v_ma) AS DECIMAL(30,2)) AS CHAR)));
  ELSE
    -- The opening balance is dated on the next year's first day, which
    -- may lie before that year's open months: the lines' guard lets this
    -- routine, which checked its right, write them (_fk_zapisy_road).
    CALL _fk_zapisy_road(1);
    IF v_has_bo THEN
      DELETE FROM @AUTH@.zapisy WHERE rok = v_year + 1 AND rodzaj_fk IN (1, 2);
    END IF;
    SELECT LEFT(IFNULL(login, ''), 50) INTO v_login FROM @AUTH@._user_accounts
     WHERE osobaGUID = _sys_session_person() LIMIT 1;
    SET @fk_salda_lp = 0;
    INSERT INTO @AUTH@.zapisy (GUID, lp, idnoper, status, data_dowodu, data_oper, rodzaj_fk, konto, opis, kwota,
                               stronaWN, nr_dekretu, numer_dok, uid, rok)
    SELECT CONCAT('{', UPPER(UUID()), '}'), (@fk_salda_lp := @fk_salda_lp + 1), v_posting, 0,
           ADDDATE(v_bz, INTERVAL 1 DAY), ADDDATE(v_bz, INTERVAL 1 DAY), 1, b.konto, v_opis,
           ABS(b.saldo), b.saldo > 0, 0, 'BO', IFNULL(v_login, ''), v_year + 1
      FROM (SELECT z.konto, SUM(IF(z.stronaWN, z.kwota, -z.kwota)) AS saldo
              FROM @AUTH@.zapisy z
              JOIN @AUTH@.plankont p ON p.symbol = z.konto AND p.Rok = z.rok
             WHERE z.rok = v_year
               AND (v_off OR (z.pozabilans = 0 AND p.pozabilans = 0))
               AND (v_z47 OR LEFT(p.symbol_fmt, 1) NOT IN ('4', '7'))
               AND (v_z5 OR LEFT(p.symbol_fmt, 1) <> '5')
               AND (v_z9 OR LEFT(p.symbol_fmt, 1) <> '9')
             GROUP BY z.konto
            HAVING ROUND(saldo, 2) <> 0) b
     ORDER BY b.konto;
    SET v_made = ROW_COUNT();
    CALL _fk_zapisy_road(0);
    SET v_has_bo = 1;
    SET v_status = 0;
    SET v_info = CONCAT('Utworzono bilans otwarcia roku ', v_year + 1, ': zapisów ', v_made, '.');
  END IF;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_salda_sp;
  END IF;
  SELECT v_status AS status, v_info AS info, v_has_bo AS jestjuzBO;
END
