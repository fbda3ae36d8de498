CREATE OR REPLACE PROCEDURE _zm_trip_plan(IN p_action VARCHAR(80), IN p2 VARCHAR(255), IN p3 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The trip planning of the session's person on the connection's tables
  -- t_plan_wyjazdow_par (the day and district chosen) and
  -- t_plan_wyjazdow_wiz (the lines that may go on the trip):
  --   'planowanie.wyjazdow.init': the day p3; rows: the districts the
  --     person sees with customer orders due that day (Rew_GUID, Nazwa,
  --     TerminRealizacji, IleZam, IleKontrah);
  --   'planowanie.wyjazdow.rewir.set': the district p2 (one the person
  --     sees); the lines of its customers' orders due that day, those of an
  --     order on no trip marked;
  --   'planowanie.wyjazdow.select.lastwyjazdy': rows: the district p2's
  --     trips of the two weeks up to the day p3 (Font "STRIKE" for a
  --     deleted one, "RED" for one of that day);
  --   'planowanie.wyjazdow.select.aggfooter': rows: the goods of the
  --     lines, marked and all;
  --   'planowanie.wyjazdow.Check.zam': the line p2 marked p3 ('0', '1');
  --   'planowanie.wyjazdow.set.wyjazd': the orders of the marked lines
  --     (read again: the person's, the district's customers', due that
  --     day) put on the trip p2 of the district and due on the day p3 ('yyyy-mm-dd'),
  --     in one transaction, every order meeting the orders' guard; one row
  --     Inf_Msg, Inf_Err.
  -- Internal: called by zelto_zmng_wyjazdy.
body: BEGIN
  DECLARE v_day DATE;
  DECLARE v_rewir VARCHAR(38);
  DECLARE v_n INT DEFAULT 0;
  IF p_action IN ('planowanie.wyjazdow.init', 'planowanie.wyjazdow.select.lastwyjazdy', 'planowanie.wyjazdow.set.wyjazd') THEN
    IF IFNULL(p3, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
      SET v_day = STR_TO_DATE(p3, '%Y-%m-%d');
    END IF;
    IF v_day IS NULL OR v_day < '1900-01-01' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin planowania.';
    END IF;
  END IF;
  IF p_action = 'planowanie.wyjazdow.init' THEN
    DROP TEMPORARY TABLE IF EXISTS t_plan_wyjazdow_par, t_plan_wyjazdow_wiz;
    CREATE TEMPORARY TABLE t_plan_wyjazdow_par (Dzien DATE NOT NULL, Rewir VARCHAR(38) NOT NULL DEFAULT '')
      ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_plan_wyjazdow_par (Dzien) VALUES (v_day);
    SELECT r.GUID AS Rew_GUID, LEFT(CONCAT(r.Symbol, ' - ', r.Nazwa), 200) AS Nazwa, v_day AS TerminRealizacji,
           COUNT(DISTINCT z.GUID) AS IleZam, COUNT(DISTINCT z.kontrGUID) AS IleKontrah
      FROM @AUTH@.erp_area_nodes r
      JOIN @AUTH@.erp_area_nodes l ON l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0
      JOIN @AUTH@.zmng z ON z.kontrGUID = l.KontrGUID AND z.rodzaj = 27 AND z.terminrealizacji = v_day
                        AND z.status NOT IN (2, 4, 8) AND _zmng_widoczne(z.ugrpGUID)
     WHERE r.Type = 'REW' AND r.deleted = 0 AND _zmng_widoczne(r.ugrpGUID)
     GROUP BY r.GUID, r.Symbol, r.Nazwa
     ORDER BY Nazwa;
    LEAVE body;
  END IF;

  BEGIN
    DECLARE EXIT HANDLER FOR 1146
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Planowanie wyjazdu nie zostało rozpoczęte (planowanie.wyjazdow.init).';
    SELECT MAX(CAST(Dzien AS DATE)), MAX(LEFT(CAST(Rewir AS CHAR), 38)) INTO v_day, v_rewir FROM t_plan_wyjazdow_par;
  END;
  IF v_day IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Planowanie wyjazdu nie zostało rozpoczęte (planowanie.wyjazdow.init).';
  END IF;

  IF p_action = 'planowanie.wyjazdow.rewir.set' THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.erp_area_nodes WHERE GUID = IFNULL(p2, '') AND Type = 'REW' AND deleted = 0
                     AND _zmng_widoczne(ugrpGUID)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej trasy albo nie masz do niej dostępu.';
    END IF;
    UPDATE t_plan_wyjazdow_par SET Rewir = p2;
    DROP TEMPORARY TABLE IF EXISTS t_plan_wyjazdow_wiz;
    CREATE TEMPORARY TABLE t_plan_wyjazdow_wiz (
      GUID_zmpo VARCHAR(38) NOT NULL PRIMARY KEY, GUID_rewir VARCHAR(38) NOT NULL, GUID_zmng VARCHAR(38) NOT NULL,
      KontrGUID VARCHAR(38) NOT NULL, IdnTowr VARCHAR(38) NOT NULL, towrsymb VARCHAR(150) NOT NULL DEFAULT '',
      towrnazwa VARCHAR(200) NOT NULL DEFAULT '', ilosc DOUBLE NOT NULL DEFAULT 0, towrwaga DOUBLE NOT NULL DEFAULT 0,
      towrwagasuma DOUBLE NOT NULL DEFAULT 0, Uwagi TEXT NULL, Rewir_nazwa VARCHAR(120) NOT NULL DEFAULT '',
      checked INT NOT NULL DEFAULT 0, TerminRealizacji DATE NULL, kontrnazwa VARCHAR(200) NOT NULL DEFAULT '',
      kontrsymbol VARCHAR(120) NOT NULL DEFAULT '', numer_na_trasie INT NOT NULL DEFAULT 0, KEY (GUID_zmng)
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT IGNORE INTO t_plan_wyjazdow_wiz
      SELECT p.GUID, r.GUID, z.GUID, z.kontrGUID, p.idntowr, LEFT(p.towrsymb, 150), LEFT(IFNULL(g.nazwa, p.towrnazwa), 200),
             p.ilosc, IFNULL(g.waga, 0), ROUND(p.ilosc * IFNULL(g.waga, 0), 6), p.info, LEFT(r.Nazwa, 120),
             IF(z.wyjazdGUID = '', 1, 0), z.terminrealizacji, LEFT(k.nazwa, 200), LEFT(k.symbol, 120), l.numer_na_trasie
        FROM @AUTH@.erp_area_nodes r
        JOIN @AUTH@.erp_area_nodes l ON l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0
        JOIN @AUTH@.kontrah k ON k.GUID = l.KontrGUID
        JOIN @AUTH@.zmng z ON z.kontrGUID = k.GUID AND z.rodzaj = 27 AND z.terminrealizacji = v_day
                          AND z.status NOT IN (2, 4, 8) AND _zmng_widoczne(z.ugrpGUID)
        JOIN @AUTH@.zmpo p ON p.idnng = z.GUID AND p.wersja = z.wersja
        LEFT JOIN @AUTH@.TowrNg g ON g.GUID = p.idntowr
       WHERE r.GUID = p2
       ORDER BY l.numer_na_trasie, k.nazwa, p.lp, p.idn;
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.wyjazdow.select.lastwyjazdy' THEN
    SELECT s.commisionGUID AS WyjazdGUID,
           (SELECT COUNT(*) FROM @AUTH@.zmng z WHERE z.wyjazdGUID = s.commisionGUID AND _zmng_widoczne(z.ugrpGUID)) AS IleZam,
           DATE(s.DataWyjazdu) AS Dzien, s.nrwewn AS Nrwewn, c.temat AS Temat,
           IF(c.deleted <> 0, 'STRIKE', IF(DATE(s.DataWyjazdu) = v_day, 'RED', '')) AS Font
      FROM @AUTH@.crm_spedycje s
      JOIN @AUTH@.crm_commisions c ON c.GUID = s.commisionGUID
      JOIN @AUTH@.erp_area_nodes r ON r.GUID = s.areaGUID AND r.Type = 'REW' AND _zmng_widoczne(r.ugrpGUID)
     WHERE s.areaGUID = IFNULL(p2, '') AND s.DataWyjazdu >= v_day - INTERVAL 14 DAY
       AND s.DataWyjazdu < v_day + INTERVAL 1 DAY
     ORDER BY s.DataWyjazdu DESC, s.nrwewn;
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.wyjazdow.select.aggfooter' THEN
    SELECT MIN(towrsymb) AS towrsymb, MIN(LEFT(towrnazwa, 120)) AS towrnazwa, SUM(IF(checked = 1, ilosc, 0)) AS Ilosc,
           SUM(ilosc) AS Ilosc_ALL, SUM(IF(checked = 1, towrwagasuma, 0)) AS towrwagasuma,
           SUM(towrwagasuma) AS towrwagasuma_ALL
      FROM t_plan_wyjazdow_wiz GROUP BY IdnTowr ORDER BY towrsymb;
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.wyjazdow.Check.zam' THEN
    IF IFNULL(p3, '') NOT IN ('0', '1') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowe zaznaczenie pozycji.';
    END IF;
    UPDATE t_plan_wyjazdow_wiz SET checked = CAST(p3 AS SIGNED) WHERE GUID_zmpo = IFNULL(p2, '');
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.wyjazdow.set.wyjazd' THEN
    CALL _sys_own_change('Wyjazdu nie przypisuje się wewnątrz otwartej transakcji.');
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.crm_spedycje s JOIN @AUTH@.crm_commisions c ON c.GUID = s.commisionGUID
                    WHERE s.commisionGUID = IFNULL(p2, '') AND c.deleted = 0 AND s.areaGUID = v_rewir) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego wyjazdu na wybranej trasie.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _zmtr_orders;
    CREATE TEMPORARY TABLE _zmtr_orders (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY;
    INSERT IGNORE INTO _zmtr_orders (GUID)
      SELECT z.GUID
        FROM t_plan_wyjazdow_wiz t
        JOIN @AUTH@.zmng z ON z.GUID = LEFT(CAST(t.GUID_zmng AS CHAR), 38) AND z.rodzaj = 27 AND z.terminrealizacji = v_day
                          AND z.status NOT IN (2, 4, 8)
        JOIN @AUTH@.erp_area_nodes l ON l.KontrGUID = z.kontrGUID AND l.ParentGUID = v_rewir AND l.Type = 'LOC'
                                    AND l.deleted = 0
       WHERE CAST(t.checked AS SIGNED) = 1 AND _zmng_widoczne(z.ugrpGUID);
    SELECT COUNT(*) INTO v_n FROM _zmtr_orders;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        DROP TEMPORARY TABLE IF EXISTS _zmtr_orders;
        RESIGNAL;
      END;
      START TRANSACTION;
      UPDATE @AUTH@.zmng z JOIN _zmtr_orders o ON o.GUID = z.GUID
         SET z.wyjazdGUID = p2, z.terminrealizacji = STR_TO_DATE(p3, '%Y-%m-%d');
      UPDATE @AUTH@.crm_spedycje SET DataWyjazdu = STR_TO_DATE(p3, '%Y-%m-%d') WHERE commisionGUID = p2;
      COMMIT;
    END;
    DROP TEMPORARY TABLE IF EXISTS _zmtr_orders;
    SELECT CONCAT('Przypisano zamówień do wyjazdu: ', v_n) AS Inf_Msg, 0 AS Inf_Err;
    LEAVE body;
  END IF;
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_zmng_wyjazdy: nieznana akcja.';
END
