CREATE OR REPLACE PROCEDURE banki_fifo_usun(IN p_grupa INT, IN p_nrkasy INT, IN p_od DATE, IN p_od_okresu DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Removes the currency FIFO of one register (p_grupa 6 cash desk, 9 bank
  -- account p_nrkasy) from the date p_od on, in one unit: every match one
  -- of whose sides is a document of the register dated on or after p_od
  -- (and not before p_od_okresu, the period start, NULL none) goes, both
  -- its rows, and those documents' roznica_kursowa_fifo is reset. The
  -- documents are chosen once, by the kind's group of operdoc, for both
  -- steps. The rights as for banki_fifo_nalicz. Answers Dokumenty: the
  -- documents whose difference or matches were removed (0: nothing to
  -- remove).
BEGIN
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_reg INT DEFAULT NULL;
  DECLARE v_n INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_txn THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT banki_fifo_usun;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _fifo_usun;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_grupa NOT IN (6, 9) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Różnice kursowe nalicza się tylko dla kas i rachunków bankowych.';
  END IF;
  IF _sys_right_level(IF(p_grupa = 6, 'opng|rodzaj|KS', 'opng|rodzaj|BN')) < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia do naliczania różnic kursowych.';
  END IF;
  IF p_od IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj datę od której chcesz usuwać.';
  END IF;
  IF v_txn THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT banki_fifo_usun;
  END IF;
  SET v_started = 1;
  IF p_grupa = 6 THEN
    SELECT idn INTO v_reg FROM @AUTH@.kasy WHERE idn = p_nrkasy FOR UPDATE;
  ELSE
    SELECT Idn INTO v_reg FROM @AUTH@.banki WHERE Idn = p_nrkasy FOR UPDATE;
  END IF;
  IF v_reg IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej kasy ani rachunku bankowego.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _fifo_usun;
  CREATE TEMPORARY TABLE _fifo_usun (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  INSERT INTO _fifo_usun (GUID)
  SELECT n.GUID FROM @AUTH@.opng n JOIN @AUTH@.operdoc d ON d.rodzaj = n.rodzaj
   WHERE d.grupa = p_grupa AND n.nrkasy = p_nrkasy AND n.datawystaw >= p_od
     AND (p_od_okresu IS NULL OR n.datawystaw >= p_od_okresu)
     AND (n.roznica_kursowa_fifo <> 0 OR EXISTS (SELECT 1 FROM @AUTH@.banki_fifo f WHERE f.przychodGUID = n.GUID))
   FOR UPDATE;
  SELECT COUNT(*) INTO v_n FROM _fifo_usun;
  -- A match is removed whole: both its rows, when either side is chosen.
  DELETE f FROM @AUTH@.banki_fifo f JOIN _fifo_usun u ON u.GUID = f.przychodGUID;
  DELETE f FROM @AUTH@.banki_fifo f JOIN _fifo_usun u ON u.GUID = f.rozchodGUID;
  UPDATE @AUTH@.opng n JOIN _fifo_usun u ON u.GUID = n.GUID SET n.roznica_kursowa_fifo = 0;
  DROP TEMPORARY TABLE IF EXISTS _fifo_usun;
  IF v_txn THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT banki_fifo_usun;
  END IF;
  SELECT v_n AS Dokumenty;
END
