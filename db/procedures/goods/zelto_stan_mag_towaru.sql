CREATE OR REPLACE PROCEDURE zelto_stan_mag_towaru(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_magazyn INT,
                                                  IN p_od VARCHAR(30), IN p_do VARCHAR(30), IN p_kontr VARCHAR(38),
                                                  IN p_akwizytor VARCHAR(38), IN p_rodzaj VARCHAR(20),
                                                  IN p9 VARCHAR(255), IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The stock of one goods per warehouse over a period, from the document
  -- positions as every stock statement counts them (oppo without drafts:
  -- what a position moves (_oppo_ilosc_ruchu) comes into its domagazynu and
  -- goes out of its zmagazynu, received where it comes in and issued where
  -- it goes out, so a correction's raised quantity of a sale is issued and
  -- its lowered one received; the date is the position's datawplywu), into
  -- session tables:
  --   'CREATE_TABLE_FOR_MAGAZYNY': makes t_stany_magazyny (magazyn, idnmag,
  --     towrsymb, datawplywu, stanpocz, przyjeto, wydano, stan) and the
  --     working table empty;
  --   '0': one row of the goods p_guid in warehouse p_magazyn (0: all
  --     warehouses together, "Wszystkie magazyny") into the working table:
  --     the opening stock before p_od (none without p_od), the receipts and
  --     issues from p_od to p_do (either may be empty: open-ended), the
  --     closing stock, and the date of the last receipt up to p_do. A
  --     counterparty, an agent (of the document) or an operation kind, when
  --     not empty, limit the receipts and issues of the period; the opening
  --     stock is the warehouse's whole stock;
  --   'PRZEPISZ_REKORDY': moves the working rows into t_stany_magazyny.
  -- A date that is no date is refused; nothing but the session's own
  -- tables is written.
BEGIN
  DECLARE v_od, v_do DATE DEFAULT NULL;
  DECLARE v_rodzaj INT DEFAULT NULL;
  IF p_action = 'CREATE_TABLE_FOR_MAGAZYNY' THEN
    DROP TEMPORARY TABLE IF EXISTS t_stany_magazyny;
    CREATE TEMPORARY TABLE t_stany_magazyny (
      magazyn VARCHAR(100) NOT NULL DEFAULT '',
      idnmag INT NOT NULL DEFAULT 0,
      towrsymb VARCHAR(38) NOT NULL DEFAULT '',
      datawplywu DATE NULL DEFAULT NULL,
      stanpocz DOUBLE NOT NULL DEFAULT 0,
      przyjeto DOUBLE NOT NULL DEFAULT 0,
      wydano DOUBLE NOT NULL DEFAULT 0,
      stan DOUBLE NOT NULL DEFAULT 0
    ) ENGINE=MEMORY;
    DROP TEMPORARY TABLE IF EXISTS t_stan_mag_towaru_work;
    CREATE TEMPORARY TABLE t_stan_mag_towaru_work ENGINE=MEMORY AS SELECT * FROM t_stany_magazyny LIMIT 0;
  ELSEIF p_action = '0' THEN
    IF TRIM(IFNULL(p_od, '')) <> '' THEN
      SET v_od = CAST(TRIM(p_od) AS DATE);
      IF v_od IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_stan_mag_towaru: data początkowa nie jest datą.';
      END IF;
    END IF;
    IF TRIM(IFNULL(p_do, '')) <> '' THEN
      SET v_do = CAST(TRIM(p_do) AS DATE);
      IF v_do IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_stan_mag_towaru: data końcowa nie jest datą.';
      END IF;
    END IF;
    IF TRIM(IFNULL(p_rodzaj, '')) <> '' THEN
      IF TRIM(p_rodzaj) NOT REGEXP '^-?[0-9]{1,9}$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_stan_mag_towaru: rodzaj operacji nie jest liczbą.';
      END IF;
      SET v_rodzaj = CAST(TRIM(p_rodzaj) AS INT);
    END IF;
    INSERT INTO t_stan_mag_towaru_work (magazyn, idnmag, towrsymb, datawplywu, stanpocz, przyjeto, wydano, stan)
    SELECT IF(p_magazyn = 0, 'Wszystkie magazyny',
              IFNULL((SELECT M.Opis FROM Magazyny M WHERE M.IdnMagazynu = p_magazyn), CONCAT('Magazyn ', p_magazyn))),
           p_magazyn, IFNULL((SELECT T.symbol FROM TowrNg T WHERE T.GUID = p_guid), ''),
           x.datawplywu, x.stanpocz, x.przyjeto, x.wydano, x.stanpocz + x.przyjeto - x.wydano
      FROM (SELECT
              MAX(IF(w.przyjal > 0 AND (v_do IS NULL OR w.data <= v_do), w.data, NULL)) AS datawplywu,
              IFNULL(SUM(IF(v_od IS NOT NULL AND w.data < v_od, w.przyjal - w.wydal, 0)), 0) AS stanpocz,
              IFNULL(SUM(IF(w.wokresie, w.przyjal, 0)), 0) AS przyjeto,
              IFNULL(SUM(IF(w.wokresie, w.wydal, 0)), 0) AS wydano
              FROM (SELECT v.data, v.wokresie,
                           IF(v.przychod, GREATEST(v.ilosc, 0), 0) + IF(v.rozchod, GREATEST(-v.ilosc, 0), 0) AS przyjal,
                           IF(v.rozchod, GREATEST(v.ilosc, 0), 0) + IF(v.przychod, GREATEST(-v.ilosc, 0), 0) AS wydal
                      FROM (SELECT o.datawplywu AS data, _oppo_ilosc_ruchu(o.rodzaj, o.ilosc) AS ilosc,
                           (p_magazyn = 0 AND o.domagazynu > 0) OR (p_magazyn <> 0 AND o.domagazynu = p_magazyn)
                             AS przychod,
                           (p_magazyn = 0 AND o.zmagazynu > 0) OR (p_magazyn <> 0 AND o.zmagazynu = p_magazyn)
                             AS rozchod,
                           (v_od IS NULL OR o.datawplywu >= v_od) AND (v_do IS NULL OR o.datawplywu <= v_do)
                           AND (IFNULL(p_kontr, '') = '' OR n.kontrGUID = p_kontr)
                           AND (IFNULL(p_akwizytor, '') = '' OR n.AkwizytorGUID = p_akwizytor)
                           AND (v_rodzaj IS NULL OR n.rodzaj = v_rodzaj) AS wokresie
                      FROM oppo o
                      LEFT JOIN opng n ON n.idn = o.idnoper
                     WHERE o.idntowr = p_guid AND o.tymczasowa = 0
                       AND (v_do IS NULL OR o.datawplywu <= v_do)
                       AND (o.domagazynu > 0 OR o.zmagazynu > 0)) v) w) x;
  ELSEIF p_action = 'PRZEPISZ_REKORDY' THEN
    INSERT INTO t_stany_magazyny SELECT * FROM t_stan_mag_towaru_work;
    DELETE FROM t_stan_mag_towaru_work;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_stan_mag_towaru: nieznana operacja.';
  END IF;
END
