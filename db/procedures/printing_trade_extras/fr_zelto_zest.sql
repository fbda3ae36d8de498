CREATE OR REPLACE PROCEDURE fr_zelto_zest(IN p_mode VARCHAR(50), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                          IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p_od VARCHAR(255),
                                          IN p_do VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                          IN p10 VARCHAR(255), IN p11 VARCHAR(255), IN p12 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The revenue and expense book of a period p_od .. p_do (yyyy-mm-dd, one
  -- year): 'KPIR' and 'KR' (the book's two print forms) give one row per
  -- document entered in the book (kolumnaKPR not 0, by datawplywu), in
  -- date order, with its amount (net + VAT not deducted + VAT not deducted
  -- for fuel and vehicles) in its column: 7 and 8 revenue (9 their sum), 10
  -- purchases, 11 incidental costs, 12, 13 and 14 expenses (15 their sum).
  -- 'KPIR' with p2 'NARAST' also leaves the session's temporary table
  -- t_kpir_narast with three rows (Okres 1 the period, 2 the year before
  -- it, 3 the year up to its end) of the same column sums. The caller's
  -- rights: reads the documents the program's account reads.
BEGIN
  DECLARE v_od, v_do DATE DEFAULT NULL;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_mode IS NULL OR p_mode NOT IN ('KPIR', 'KR') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj zestawienia.';
  END IF;
  IF IFNULL(p2, '') NOT IN ('', 'NARAST') OR (p_mode = 'KR' AND IFNULL(p2, '') <> '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany wariant zestawienia z księgi przychodów i rozchodów.';
  END IF;
  IF p_od REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND p_do REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    SET v_od = STR_TO_DATE(p_od, '%Y-%m-%d');
    SET v_do = STR_TO_DATE(p_do, '%Y-%m-%d');
  END IF;
  IF v_od IS NULL OR v_do IS NULL OR v_od > v_do OR YEAR(v_od) <> YEAR(v_do) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Niepoprawny okres księgi (daty rrrr-mm-dd jednego roku, początek nie później niż koniec).';
  END IF;

  SELECT ROW_NUMBER() OVER (ORDER BY b.datawplywu, b.idn) AS Lp, b.datawplywu, b.nrdokfin, b.KontrNazwa,
         b.KontrAdres, b.opis,
         IF(b.kolumnaKPR = 7, b.kwota, 0) AS col7, IF(b.kolumnaKPR = 8, b.kwota, 0) AS col8,
         IF(b.kolumnaKPR IN (7, 8), b.kwota, 0) AS col9, IF(b.kolumnaKPR = 10, b.kwota, 0) AS col10,
         IF(b.kolumnaKPR = 11, b.kwota, 0) AS col11, IF(b.kolumnaKPR = 12, b.kwota, 0) AS col12,
         IF(b.kolumnaKPR = 13, b.kwota, 0) AS col13, IF(b.kolumnaKPR = 14, b.kwota, 0) AS col14,
         IF(b.kolumnaKPR IN (12, 13, 14), b.kwota, 0) AS col15, b.kolumnaKPR
    FROM (SELECT o.idn, o.datawplywu, IF(o.nrdokfin <> '', o.nrdokfin, o.nrdokmag) AS nrdokfin, o.KontrNazwa,
                 o.KontrAdres, o.opis, o.kolumnaKPR,
                 o.netto + o.bezodliczen + o.vat_bez_odliczenia_paliwo + o.vat_bez_odliczenia_pojazd AS kwota
            FROM opng o
           WHERE o.deleted = 0 AND IFNULL(o.kolumnaKPR, 0) <> 0 AND o.datawplywu BETWEEN v_od AND v_do) b
   ORDER BY b.datawplywu, b.idn;

  IF IFNULL(p2, '') = 'NARAST' THEN
    DROP TEMPORARY TABLE IF EXISTS t_kpir_narast;
    CREATE TEMPORARY TABLE t_kpir_narast (
      Okres INT NOT NULL PRIMARY KEY,
      col7 DECIMAL(19,4) NOT NULL, col8 DECIMAL(19,4) NOT NULL, col9 DECIMAL(19,4) NOT NULL,
      col10 DECIMAL(19,4) NOT NULL, col11 DECIMAL(19,4) NOT NULL, col12 DECIMAL(19,4) NOT NULL,
      col13 DECIMAL(19,4) NOT NULL, col14 DECIMAL(19,4) NOT NULL, col15 DECIMAL(19,4) NOT NULL) ENGINE=MEMORY;
    INSERT INTO t_kpir_narast
      SELECT k.Okres,
             SUM(IF(o.kolumnaKPR = 7, o.kwota, 0)), SUM(IF(o.kolumnaKPR = 8, o.kwota, 0)),
             SUM(IF(o.kolumnaKPR IN (7, 8), o.kwota, 0)), SUM(IF(o.kolumnaKPR = 10, o.kwota, 0)),
             SUM(IF(o.kolumnaKPR = 11, o.kwota, 0)), SUM(IF(o.kolumnaKPR = 12, o.kwota, 0)),
             SUM(IF(o.kolumnaKPR = 13, o.kwota, 0)), SUM(IF(o.kolumnaKPR = 14, o.kwota, 0)),
             SUM(IF(o.kolumnaKPR IN (12, 13, 14), o.kwota, 0))
        FROM (SELECT 1 AS Okres UNION ALL SELECT 2 UNION ALL SELECT 3) k
        LEFT JOIN (SELECT x.datawplywu, x.kolumnaKPR,
                          x.netto + x.bezodliczen + x.vat_bez_odliczenia_paliwo + x.vat_bez_odliczenia_pojazd AS kwota
                     FROM opng x
                    WHERE x.deleted = 0 AND IFNULL(x.kolumnaKPR, 0) <> 0
                      AND x.datawplywu BETWEEN MAKEDATE(YEAR(v_od), 1) AND v_do) o
          ON (k.Okres = 1 AND o.datawplywu >= v_od) OR (k.Okres = 2 AND o.datawplywu < v_od) OR k.Okres = 3
       GROUP BY k.Okres;
  END IF;
END
