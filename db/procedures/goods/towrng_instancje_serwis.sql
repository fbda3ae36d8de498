CREATE OR REPLACE PROCEDURE towrng_instancje_serwis(IN p_action VARCHAR(50), IN p_towr VARCHAR(38), IN p_kontr VARCHAR(38),
                                                    IN p_a VARCHAR(20), IN p_mag VARCHAR(20), IN p_b VARCHAR(20),
                                                    IN p_c VARCHAR(20), IN p8 VARCHAR(255), IN p9 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The instances a document's position may take, for the instance chooser:
  --   'Choice.Instancja.For.Towar': the instances of the goods p_towr;
  --   'Choice.Zamiennik.For.Towar': the instances of its substitutes (a
  --     pair found from its first goods, or from its second when its type
  --     is 'ZAMIENNIK'); idntowr tells the substitute.
  -- With a warehouse p_mag above 0 only the instances in that warehouse or
  -- in none (-1); p_a, p_b and p_c are kept for callers that pass them and
  -- change nothing. At most 1000 rows, by description and bar code.
BEGIN
  DECLARE v_mag INT DEFAULT 0;
  IF IFNULL(p_action, '') NOT IN ('Choice.Instancja.For.Towar', 'Choice.Zamiennik.For.Towar') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'towrng_instancje_serwis: nieznana operacja.';
  END IF;
  IF TRIM(IFNULL(p_mag, '')) REGEXP '^-?[0-9]{1,9}$' THEN
    SET v_mag = CAST(TRIM(p_mag) AS SIGNED);
  END IF;
  SELECT i.guid, i.idntowr, i.opis, i.kod_kreskowy, i.status, i.magazyn, i.status_info, i.uwagi, i.nr_seryjny,
         CAST(IFNULL(CONCAT(o.Nazwisko, ' ', o.Imie1), '') AS CHAR(46)) AS NazwiskoImiona, i.info1,
         CAST(IFNULL(o.Nazwa_Dzialu, '') AS CHAR(100)) AS nazwa_dzialu, i.info2, i.areaGUID, i.osobaGUID_przypisana,
         CAST(IFNULL(k.nazwa, '') AS CHAR(250)) AS kontrNazwa, CAST(IFNULL(k.symbol, '') AS CHAR(50)) AS kontrSymbol,
         i.lastOplustGUID, i.datawystaw, i.show_alert
    FROM towrng_instancje i
    LEFT JOIN osoby o ON o.GUID = i.osobaGUID_przypisana AND i.osobaGUID_przypisana <> ''
    LEFT JOIN kontrah k ON k.GUID = i.KontrGUID AND i.KontrGUID <> ''
   WHERE (v_mag <= 0 OR i.magazyn IN (v_mag, -1))
     AND ((p_action = 'Choice.Instancja.For.Towar' AND i.idntowr = p_towr)
          OR (p_action = 'Choice.Zamiennik.For.Towar' AND i.idntowr IN (
                SELECT z.idntowr2 FROM zamienniki z WHERE z.idntowr = p_towr
                UNION SELECT z.idntowr FROM zamienniki z WHERE z.idntowr2 = p_towr AND z.typ = 'ZAMIENNIK')))
   ORDER BY i.opis, i.kod_kreskowy, i.guid
   LIMIT 1000;
END
