CREATE OR REPLACE PROCEDURE zelto_generujB_KSBN(IN p_akcja VARCHAR(40), IN p_grupa INT, IN p_rok INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The bank accounts' opening balances of the fiscal year p_rok made from
  -- the balances the accounts closed the previous year with (p_grupa 9,
  -- bank operations). 'CHECK' answers ile, the year's opening-balance
  -- lines (38, 63) that exist already; 'INFO' one row per account that has
  -- lines in the previous year, with the balance it would carry; and
  -- 'CREATE_BO_RK_FIFO' writes, in one unit (its own transaction or a
  -- savepoint in the caller's), one opening balance per account whose
  -- balance is not zero, dated the year's first day: kind 38 for money on
  -- the account, 63 for an overdraft. The accounts are locked first and the
  -- year is looked at again under the lock, so a second run, also one of
  -- another station at the same moment, is refused and never doubles the
  -- balance. The bank right at level 2 is needed to write. A balance is
  -- the signed sum of the approved, not deleted lines of the previous year
  -- (its own opening balance included).
BEGIN
  DECLARE v_od, v_do, v_pod, v_pdo DATE DEFAULT NULL;
  DECLARE v_ile, v_n INT DEFAULT 0;
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_txn THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT zelto_generujB_KSBN;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_grupa, 0) <> 9 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bilans otwarcia z sald poprzedniego roku generuje się tylko dla rachunków bankowych.';
  END IF;
  IF p_rok IS NULL OR p_rok < 1900 OR p_rok > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy rok obrachunkowy.';
  END IF;
  IF p_akcja IS NULL OR p_akcja NOT IN ('CHECK', 'INFO', 'CREATE_BO_RK_FIFO') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury zelto_generujB_KSBN.';
  END IF;
  -- The years as the fiscal years table gives them, else calendar years.
  SELECT MAX(databo), MAX(databz) INTO v_od, v_do FROM @AUTH@.lata_obrachunkowe WHERE idn = p_rok;
  SET v_od = IFNULL(v_od, MAKEDATE(p_rok, 1)), v_do = IFNULL(v_do, MAKEDATE(p_rok + 1, 1) - INTERVAL 1 DAY);
  SELECT MAX(databo), MAX(databz) INTO v_pod, v_pdo FROM @AUTH@.lata_obrachunkowe WHERE idn = p_rok - 1;
  SET v_pod = IFNULL(v_pod, MAKEDATE(p_rok - 1, 1)), v_pdo = IFNULL(v_pdo, v_od - INTERVAL 1 DAY);

  IF p_akcja = 'CHECK' THEN
    SELECT COUNT(*) AS ile FROM @AUTH@.opng
     WHERE rodzaj IN (38, 63) AND deleted = 0 AND datawystaw BETWEEN v_od AND v_do;
  ELSEIF p_akcja = 'INFO' THEN
    SELECT b.Idn AS Bank, b.NazwaKonta, SUM(o.zaplacono) AS Saldo, v_od AS DataBO, COUNT(*) AS Dokumenty,
           b.NazwaBanku, b.Konto
      FROM @AUTH@.banki b JOIN @AUTH@.opng o ON o.nrkasy = b.Idn
     WHERE o.rodzaj IN (36, 37, 38, 63) AND o.deleted = 0 AND o.tymczasowa = 0
       AND o.datawystaw BETWEEN v_pod AND v_pdo
     GROUP BY b.Idn, b.NazwaKonta, b.NazwaBanku, b.Konto ORDER BY b.Idn;
  ELSE
    IF _sys_right_level('opng|rodzaj|BN') < 2 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia do generowania bilansu otwarcia w bankach.';
    END IF;
    IF v_txn THEN
      START TRANSACTION;
    ELSE
      SAVEPOINT zelto_generujB_KSBN;
    END IF;
    SET v_started = 1;
    -- Every account locked: a second station's run waits here, then finds
    -- the balances this one made.
    SELECT COUNT(*) INTO v_n FROM (SELECT Idn FROM @AUTH@.banki FOR UPDATE) l;
    SELECT COUNT(*) INTO v_ile FROM @AUTH@.opng
     WHERE rodzaj IN (38, 63) AND deleted = 0 AND datawystaw BETWEEN v_od AND v_do;
    IF v_ile > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bilans otwarcia następnego roku już istnieje.\rAby wygenerować go ponownie należy usunąć już istniejące zapisy';
    END IF;
    INSERT INTO @AUTH@.opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono, kurs, opis,
                             rozrachunek, dzial, pozycjawyciagu)
    SELECT CONCAT('{', UPPER(UUID()), '}'), IF(s.saldo > 0, 38, 63), 9, s.nrkasy, CONCAT('BO/', p_rok), v_od,
           s.saldo, 1, CONCAT('BO z sald roku ', p_rok - 1), 0, 1, 1
      FROM (SELECT o.nrkasy, SUM(o.zaplacono) AS saldo FROM @AUTH@.opng o JOIN @AUTH@.banki b ON b.Idn = o.nrkasy
             WHERE o.rodzaj IN (36, 37, 38, 63) AND o.deleted = 0 AND o.tymczasowa = 0
               AND o.datawystaw BETWEEN v_pod AND v_pdo
             GROUP BY o.nrkasy) s
     WHERE s.saldo <> 0;
    SET v_n = ROW_COUNT();
    IF v_txn THEN
      COMMIT;
    ELSE
      RELEASE SAVEPOINT zelto_generujB_KSBN;
    END IF;
    SELECT v_n AS Dokumenty;
  END IF;
END
