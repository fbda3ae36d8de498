CREATE OR REPLACE PROCEDURE banki_fifo_nalicz(IN p_grupa INT, IN p_nrkasy INT, IN p_od DATE, IN p_do DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The currency FIFO of one register (p_grupa 6: cash desk kasy.idn, 9:
  -- bank account banki.Idn = p_nrkasy), in one unit (its own transaction,
  -- or a savepoint in the caller's; nothing half written): the register's
  -- documents dated from p_od (NULL: no lower bound) to p_do, neither
  -- deleted nor held (blokada_fifo), are taken in the order of their
  -- chronology (date, report number, statement position, sub-position,
  -- key); each one with an open currency amount consumes the earliest
  -- documents whose open amount lies on the other side, first in first
  -- out, and each match is kept as two banki_fifo rows. A document with a
  -- rate accumulates in roznica_kursowa_fifo the base value it consumed
  -- less its own rate's value of the same currency. Open amounts count
  -- the matches already stored, so a second run adds nothing. The
  -- register's row is locked first: two stations running the same
  -- register wait for each other. Needs the kind's right at level 2
  -- ("opng|rodzaj|KS" for cash, "opng|rodzaj|BN" for bank). Answers one
  -- row: Dokumenty (the documents taken), Dopasowania (the matches made),
  -- Roznica (the sum of the differences added).
BEGIN
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_reg INT DEFAULT NULL;
  DECLARE v_n, v_i, v_c, v_head, v_matches INT DEFAULT 0;
  DECLARE d_guid, c_guid VARCHAR(38);
  DECLARE d_kurs, c_kurs DECIMAL(19,4) DEFAULT 0;
  DECLARE d_rem, d_rempln, c_rem, c_rempln DECIMAL(24,6) DEFAULT 0;
  DECLARE v_x, v_xpln, v_dpln, v_matched, v_matchedpln, v_rate DECIMAL(24,6) DEFAULT 0;
  DECLARE v_diff, v_total DECIMAL(19,4) DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_txn THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT banki_fifo_nalicz;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _fifo_dokumenty;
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
  IF p_do IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj datę do której chcesz naliczać.';
  END IF;
  IF v_txn THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT banki_fifo_nalicz;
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

  -- The session's own working table: one it may have made under this name
  -- is dropped first, so what the run reads is what it wrote.
  DROP TEMPORARY TABLE IF EXISTS _fifo_dokumenty;
  CREATE TEMPORARY TABLE _fifo_dokumenty (
    lp INT NOT NULL AUTO_INCREMENT,
    GUID VARCHAR(38) NOT NULL,
    kurs DECIMAL(19,4) NOT NULL,
    roznica DECIMAL(19,4) NOT NULL,
    pozostalo DECIMAL(24,6) NOT NULL,
    pozostalopln DECIMAL(24,6) NOT NULL,
    PRIMARY KEY USING BTREE (lp)
  ) ENGINE=MEMORY;
  INSERT INTO _fifo_dokumenty (GUID, kurs, roznica, pozostalo, pozostalopln)
  SELECT n.GUID, n.kurs, n.roznica_kursowa_fifo,
         IF(n.CWN, -1, 1) * n.CKwotaWal - IFNULL(f.kwota, 0),
         IF(n.CWN, -1, 1) * n.CKwota - IFNULL(f.kwotapln, 0)
    FROM @AUTH@.opng n
    JOIN @AUTH@.operdoc d ON d.rodzaj = n.rodzaj
    LEFT JOIN (SELECT przychodGUID, SUM(kwota) AS kwota, SUM(kwotapln) AS kwotapln
                 FROM @AUTH@.banki_fifo GROUP BY przychodGUID) f ON f.przychodGUID = n.GUID
   WHERE d.grupa = p_grupa AND n.nrkasy = p_nrkasy AND n.deleted = 0 AND n.blokada_fifo = 0
     AND n.datawystaw <= p_do AND (p_od IS NULL OR n.datawystaw >= p_od)
     AND ABS(IF(n.CWN, -1, 1) * n.CKwotaWal - IFNULL(f.kwota, 0)) > 0.001
   ORDER BY n.datawystaw, RPAD(n.nrraportu, 20, ' '), IFNULL(n.pozycjawyciagu, 0), IFNULL(n.podpozycja, 0), n.GUID
   FOR UPDATE;
  SELECT COUNT(*) INTO v_n FROM _fifo_dokumenty;

  SET v_i = 1, v_head = 1;
  WHILE v_i <= v_n DO
    SELECT GUID, kurs, pozostalo, pozostalopln INTO d_guid, d_kurs, d_rem, d_rempln
      FROM _fifo_dokumenty WHERE lp = v_i;
    SET v_matched = 0, v_matchedpln = 0;
    candidates: WHILE ABS(d_rem) > 0.001 AND ABS(v_matched) < ABS(d_rem) DO
      SET v_c = NULL;
      -- Earlier open documents all lie on one side (they would have met
      -- otherwise), so the earliest open one is the only candidate.
      SELECT lp, GUID, kurs, pozostalo, pozostalopln INTO v_c, c_guid, c_kurs, c_rem, c_rempln
        FROM _fifo_dokumenty
       WHERE lp >= v_head AND lp < v_i AND ABS(pozostalo) > 0.001 ORDER BY lp LIMIT 1;
      IF v_c IS NULL OR SIGN(c_rem) = SIGN(d_rem) THEN
        LEAVE candidates;
      END IF;
      SET v_head = v_c;
      SET v_x = -c_rem, v_xpln = -c_rempln;
      SET v_rate = IF(c_kurs <> 0, c_kurs, v_xpln / v_x);
      IF ABS(v_x + v_matched) > ABS(d_rem) THEN
        SET v_x = d_rem - v_matched;
        SET v_xpln = ROUND(v_x * v_rate, 2);
      END IF;
      SET v_dpln = ROUND(d_kurs * v_x, 2);
      SET v_matched = v_matched + v_x, v_matchedpln = v_matchedpln + v_xpln;
      IF v_x <> 0 THEN
        INSERT INTO @AUTH@.banki_fifo (przychodGUID, rozchodGUID, kwota, kwotapln)
        VALUES (c_guid, d_guid, -v_x, -v_xpln), (d_guid, c_guid, v_x, v_dpln);
        UPDATE _fifo_dokumenty SET pozostalo = pozostalo + v_x, pozostalopln = pozostalopln + v_xpln WHERE lp = v_c;
        SET v_matches = v_matches + 1;
      END IF;
    END WHILE candidates;
    IF v_matched <> 0 THEN
      UPDATE _fifo_dokumenty SET pozostalo = pozostalo - v_matched WHERE lp = v_i;
      IF d_kurs <> 0 THEN
        SET v_diff = ROUND(v_matchedpln - ROUND(d_kurs * v_matched, 2), 2);
        UPDATE @AUTH@.opng SET roznica_kursowa_fifo = roznica_kursowa_fifo + v_diff WHERE GUID = d_guid;
        SET v_total = v_total + v_diff;
      END IF;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  DROP TEMPORARY TABLE IF EXISTS _fifo_dokumenty;
  IF v_txn THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT banki_fifo_nalicz;
  END IF;
  SELECT v_n AS Dokumenty, v_matches AS Dopasowania, v_total AS Roznica;
END
