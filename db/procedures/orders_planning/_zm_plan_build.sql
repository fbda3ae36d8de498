CREATE OR REPLACE PROCEDURE _zm_plan_build()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The orders of the plan, built on the server of the lines marked in this
  -- session's t_plan_wyjazdy_zmng_zmpo: one customer order (27) per source
  -- order and date, a copy of the source's header (the customer's latest
  -- order) due on the line's date, issued today, with the marked lines at
  -- their planned quantities and notes (values scaled to the quantity),
  -- from the primary warehouse of the district's user group (the source's
  -- warehouse when the group has none). A line is taken only when the
  -- person sees its source order and its district, its goods stand, its
  -- quantity is above 0 and its date within a year from today; the others
  -- are counted in a red line. Every order is numbered by the server and
  -- meets the orders' guard (the right to enter customer orders of the
  -- group). All orders in one transaction: an error or a kill leaves none
  -- of them (a deadlock with another station's build is retried whole),
  -- and answers the error as one red line. The built lines leave the
  -- planner. Rows: Inf_Msg, Inf_Err (none when nothing was marked).
  -- Refused in an open transaction of the caller.
  -- Internal: called by zelto_zmng_wyjazdy.
body: BEGIN
  DECLARE v_today DATE DEFAULT DATE(_sys_now());
  DECLARE v_marked, v_taken, v_try, v_retry INT DEFAULT 0;
  CALL _sys_own_change('Zamówień nie planuje się wewnątrz otwartej transakcji.');
  BEGIN
    DECLARE EXIT HANDLER FOR 1146
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Planowanie nie zostało rozpoczęte (planowanie.zamowien.init).';
    DROP TEMPORARY TABLE IF EXISTS _zmpl_rows, _zmpl_out;
    CREATE TEMPORARY TABLE _zmpl_rows (zmpo VARCHAR(38) NOT NULL PRIMARY KEY, src VARCHAR(38) NOT NULL,
                                       due DATE NOT NULL, ilosc DECIMAL(19,4) NOT NULL,
                                       info VARCHAR(100) NOT NULL DEFAULT '', mag INT NOT NULL DEFAULT 0,
                                       ord INT NOT NULL DEFAULT 0, KEY (src, due)) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE _zmpl_out (n INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Inf_Msg VARCHAR(500) NOT NULL,
                                      Inf_Err INT NOT NULL) ENGINE=MEMORY;
    SELECT COUNT(*) INTO v_marked FROM t_plan_wyjazdy_zmng_zmpo WHERE CAST(checked AS SIGNED) = 1;
    INSERT IGNORE INTO _zmpl_rows (zmpo, src, due, ilosc, info, mag, ord)
      SELECT p.GUID, z.GUID, CAST(t.TerminRealizacji AS DATE), CAST(t.ilosc AS DECIMAL(19,4)),
             LEFT(IFNULL(CAST(t.Uwagi AS CHAR), ''), 100),
             IFNULL((SELECT MIN(m.IdnMagazynu) FROM @AUTH@.Magazyny m
                      WHERE m.primarymag <> 0 AND m.ugrpguid = r.ugrpGUID AND r.ugrpGUID <> ''), 0),
             l.numer_na_trasie
        FROM t_plan_wyjazdy_zmng_zmpo t
        JOIN @AUTH@.zmpo p ON p.GUID = LEFT(CAST(t.GUID_zmpo AS CHAR), 38)
        JOIN @AUTH@.zmng z ON z.GUID = p.idnng AND p.wersja = z.wersja AND z.rodzaj = 27
                          AND z.kontrGUID = LEFT(CAST(t.KontrGUID AS CHAR), 38)
        JOIN @AUTH@.TowrNg g ON g.GUID = p.idntowr AND g.deleted = 0
        JOIN @AUTH@.erp_area_nodes r ON r.GUID = LEFT(CAST(t.GUID_rewir AS CHAR), 38) AND r.Type = 'REW' AND r.deleted = 0
        JOIN @AUTH@.erp_area_nodes l ON l.ParentGUID = r.GUID AND l.KontrGUID = z.kontrGUID AND l.Type = 'LOC'
                                    AND l.deleted = 0
       WHERE CAST(t.checked AS SIGNED) = 1 AND CAST(t.ilosc AS DECIMAL(19,4)) > 0
         AND CAST(t.ilosc AS DECIMAL(19,4)) <= 999999999
         AND CAST(t.TerminRealizacji AS DATE) >= v_today
         AND CAST(t.TerminRealizacji AS DATE) <= v_today + INTERVAL 1 YEAR
         AND _zmng_widoczne(z.ugrpGUID) AND _zmng_widoczne(r.ugrpGUID);
  END;
  SELECT COUNT(*) INTO v_taken FROM _zmpl_rows;
  IF v_marked > v_taken THEN
    INSERT INTO _zmpl_out (Inf_Msg, Inf_Err)
      VALUES (CONCAT('Pominięto pozycji planu: ', v_marked - v_taken,
                     ' (niedostępne, bez ilości albo z terminem spoza roku od dziś).'), 1);
  END IF;
  -- Builds follow one another (the lock row); a deadlock with another
  -- station's save of an order is retried whole, three times at most.
  SET v_try = 0;
  build: WHILE v_taken > 0 AND v_try < 3 DO
    SET v_try = v_try + 1, v_retry = 0;
    BEGIN
      DECLARE v_src, v_new VARCHAR(38);
      DECLARE v_due DATE;
      DECLARE v_mag, v_nr, v_n, v_lock INT;
      DECLARE v_text VARCHAR(100);
      DECLARE v_msg VARCHAR(400);
      DECLARE v_done INT DEFAULT 0;
      DECLARE c CURSOR FOR SELECT src, due, MAX(mag) FROM _zmpl_rows GROUP BY src, due ORDER BY MIN(ord), src, due;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
      DECLARE EXIT HANDLER FOR 1213
      BEGIN
        ROLLBACK;
        DELETE FROM _zmpl_out WHERE Inf_Err = 0;
        SET v_retry = 1;
        IF v_try >= 3 THEN
          INSERT INTO _zmpl_out (Inf_Msg, Inf_Err)
            VALUES ('Zamówienia nie zostały utworzone: inne stanowisko zapisuje w tej chwili zamówienia, spróbuj ponownie.', 1);
        END IF;
      END;
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        GET DIAGNOSTICS CONDITION 1 v_msg = MESSAGE_TEXT;
        ROLLBACK;
        DELETE FROM _zmpl_out;
        INSERT INTO _zmpl_out (Inf_Msg, Inf_Err) VALUES (CONCAT('Zamówienia nie zostały utworzone: ', IFNULL(v_msg, '')), 1);
        SET @zmpl_src = NULL, @zmpl_new = NULL, @zmpl_due = NULL, @zmpl_hdr = NULL, @zmpl_pos = NULL;
      END;
      SET @zmpl_hdr = CONCAT('INSERT INTO @AUTH@.zmng (',
          _ng_e_cols('zmng', 'zmng', 'list', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
          ', GUID, rodzaj, nrzamw, status, status_obieg, wersja, Tymczasowa, terminrealizacji, datawystaw, datawplywu) SELECT ',
          _ng_e_cols('zmng', 'zmng', 'src', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
          ', @zmpl_new, 27, '''', 0, 0, 0, 0, @zmpl_due, @zmpl_today, @zmpl_today FROM @AUTH@.zmng s ',
          'WHERE s.GUID = @zmpl_src ORDER BY s.idn LIMIT 1');
      SET @zmpl_pos = CONCAT('INSERT INTO @AUTH@.zmpo (',
          _ng_e_cols('zmpo', 'zmpo', 'list', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
          ', GUID, idnng, rodzaj, wersja, MagTyp, zrealizowano, zlecono, spakowano, osobaGUID, RemoteTime, Tymczasowa, ',
          'ilosc, ilosc_pierwotna, terminrealizacji, info, wartnet, wartvat, wartbrt, wartnetWal, wartbrtWal, waga, ',
          'klon_zrodlo) SELECT ',
          _ng_e_cols('zmpo', 'zmpo', 'src', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
          ', CONCAT(''{'', UPPER(UUID()), ''}''), @zmpl_new, 27, 0, s.MagTyp, 0, 0, 0, '''', 0, 0, ',
          't.ilosc, t.ilosc, @zmpl_due, t.info, ',
          'ROUND(s.wartnet * t.ilosc / s.ilosc, 2), ',
          'ROUND(s.wartbrt * t.ilosc / s.ilosc, 2) - ROUND(s.wartnet * t.ilosc / s.ilosc, 2), ',
          'ROUND(s.wartbrt * t.ilosc / s.ilosc, 2), ROUND(s.wartnetWal * t.ilosc / s.ilosc, 2), ',
          'ROUND(s.wartbrtWal * t.ilosc / s.ilosc, 2), ROUND(s.waga * t.ilosc / s.ilosc, 4), s.GUID ',
          'FROM @AUTH@.zmpo s JOIN _zmpl_rows t ON t.zmpo = s.GUID ',
          'WHERE t.src = @zmpl_src AND t.due = @zmpl_due AND s.ilosc > 0 ORDER BY s.lp, s.idn');
      SET @zmpl_today = v_today;
      SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
      START TRANSACTION;
      SELECT id INTO v_lock FROM @AUTH@._zm_plan_build_lock WHERE id = 1 FOR UPDATE;
      OPEN c;
      orders: LOOP
        FETCH c INTO v_src, v_due, v_mag;
        IF v_done THEN
          LEAVE orders;
        END IF;
        SET v_new = CONCAT('{', UPPER(UUID()), '}');
        SET @zmpl_src = v_src, @zmpl_new = v_new, @zmpl_due = v_due;
        PREPARE zmpl_st FROM @zmpl_hdr;
        EXECUTE zmpl_st;
        DEALLOCATE PREPARE zmpl_st;
        PREPARE zmpl_st FROM @zmpl_pos;
        EXECUTE zmpl_st;
        DEALLOCATE PREPARE zmpl_st;
        IF v_mag > 0 THEN
          CALL _opng_mark_road(v_new, 1);
          UPDATE @AUTH@.zmng SET idnmagazyn = v_mag, magazynwys = v_mag WHERE GUID = v_new;
          CALL _opng_mark_road(v_new, 0);
          UPDATE @AUTH@.zmpo SET idnmagazyn = v_mag, magazynwys = v_mag WHERE idnng = v_new;
        END IF;
        CALL _zmng_number_give(v_new, '', '', v_nr, v_text);
        CALL _zmng_after_apply(v_new);
        CALL _zmng_vat_update(v_new);
        SELECT COUNT(*) INTO v_n FROM @AUTH@.zmpo WHERE idnng = v_new;
        INSERT INTO _zmpl_out (Inf_Msg, Inf_Err)
          SELECT LEFT(CONCAT('Stworzono zamówienie ', IFNULL(v_text, ''), ' dla kontrahenta: "', IFNULL(k.symbol, ''),
                             '" na "', DATE_FORMAT(v_due, '%Y-%m-%d'), '", pozycji: ', v_n), 500), 0
            FROM @AUTH@.zmng h LEFT JOIN @AUTH@.kontrah k ON k.GUID = h.kontrGUID
           WHERE h.GUID = v_new ORDER BY h.idn LIMIT 1;
      END LOOP;
      CLOSE c;
      COMMIT;
      SET @zmpl_src = NULL, @zmpl_new = NULL, @zmpl_due = NULL, @zmpl_hdr = NULL, @zmpl_pos = NULL;
      DELETE FROM t_plan_wyjazdy_zmng_zmpo WHERE GUID_zmpo IN (SELECT zmpo FROM _zmpl_rows);
    END;
    IF NOT v_retry THEN
      LEAVE build;
    END IF;
  END WHILE;
  SELECT Inf_Msg, Inf_Err FROM _zmpl_out ORDER BY n;
  DROP TEMPORARY TABLE IF EXISTS _zmpl_rows, _zmpl_out;
END
