CREATE OR REPLACE PROCEDURE fr_zelto_etykiety(IN p_action VARCHAR(60), IN p_guid VARCHAR(60), IN p_scenario VARCHAR(60),
                                              IN p_klasa VARCHAR(20), IN p_b VARCHAR(255), IN p_c VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The goods labels of the goods register:
  --   'TOWR_NALEPKI': the label of the card p_guid;
  --   'TOWR_NALEPKI_SERYJNIE': a label for each card whose key the
  --     session's tmp_Prn_Chk_GUID holds, in the order the keys were put
  --     there (each card once; none without such a table);
  --   'OP2': a label for each position of the document p_guid, in its
  --     order, with the position's quantity and best-before date.
  -- Only cards the person sees (an administrator all, another person those
  -- of his groups), never deleted ones; for 'OP2' only a document of the
  -- person's groups, never a deleted one or its deleted positions, a
  -- position without a card under its own symbol and name. Each row: lp,
  -- GUID, symbol, nazwa
  -- (the label's own name when the card has one), kod_kreskowy,
  -- JednostkaStr, JednostkaPomStr, przelicznik_l, przelicznik_m, waga,
  -- cena_netto and cena_cennik (net and gross selling price of the price
  -- class p_klasa in złoty, class 1 when p_klasa is no number), cena_waga
  -- (gross per kilogram) and cena_jednostkipom (gross per auxiliary unit)
  -- where weight and conversion make them, sklad (the composition after
  -- its last "|"), ilosc and termin_waznosci (empty for a card's label).
  -- Needs level 1 of "towrng|poziom" (seeing the cards).
BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_klasa INT DEFAULT 1;
  CALL _sys_check_right('towrng|poziom', 1);
  SET v_person = _sys_session_person();
  IF IFNULL(p_action, '') NOT IN ('TOWR_NALEPKI', 'TOWR_NALEPKI_SERYJNIE', 'OP2') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku nalepek towarowych.';
  END IF;
  IF IFNULL(p_klasa, '') REGEXP '^[0-9]{1,4}$' AND CAST(p_klasa AS INT) > 0 THEN
    SET v_klasa = CAST(p_klasa AS INT);
  END IF;
  IF p_action = 'OP2' THEN
    SELECT ROW_NUMBER() OVER (ORDER BY o.lp, o.idn) AS lp, IFNULL(T.GUID, '') AS GUID,
           COALESCE(NULLIF(T.symbol, ''), o.towrsymb) AS symbol,
           COALESCE(NULLIF(T.NazwaNaEtykiecie, ''), NULLIF(T.Nazwa, ''), o.towrnazwa) AS nazwa,
           IFNULL(T.kod_kreskowy, '') AS kod_kreskowy,
           COALESCE(J.Nazwa, o.jednostka, '') AS JednostkaStr, IFNULL(JP.Nazwa, '') AS JednostkaPomStr,
           IFNULL(T.przelicznik_l, 1) AS przelicznik_l, IFNULL(T.przelicznik_m, 1) AS przelicznik_m,
           IFNULL(T.waga, 0) AS waga,
           ROUND(C.cena, 2) AS cena_netto, ROUND(C.cenabrt, 2) AS cena_cennik,
           IF(T.waga > 0 AND C.cenabrt IS NOT NULL, ROUND(C.cenabrt / T.waga, 2), NULL) AS cena_waga,
           IF(T.jednostka_pom > 0 AND JP.idn IS NOT NULL AND T.przelicznik_l > 0 AND T.przelicznik_m > 0
              AND C.cenabrt IS NOT NULL, ROUND(C.cenabrt * T.przelicznik_m / T.przelicznik_l, 2), NULL)
             AS cena_jednostkipom,
           TRIM(SUBSTRING_INDEX(IFNULL(T.sklad, ''), '|', -1)) AS sklad,
           o.ilosc, o.termin_waznosci
      FROM @AUTH@.opng N
      JOIN @AUTH@.oppo o ON o.GUIDNg = N.GUID AND o.deleted = 0
      LEFT JOIN @AUTH@.TowrNg T ON T.GUID = o.idntowr AND o.idntowr <> ''
      LEFT JOIN @AUTH@.Jednostki J ON J.idn = T.jednostka
      LEFT JOIN @AUTH@.Jednostki JP ON JP.idn = T.jednostka_pom AND T.jednostka_pom > 0
      LEFT JOIN @AUTH@.cennik C ON C.idntowr = T.GUID AND C.czyzakup = 0 AND C.klasa = v_klasa AND C.waluta = 0
     WHERE N.GUID = LEFT(CONVERT(IFNULL(p_guid, '') USING cp1250), 38) COLLATE cp1250_polish_ci AND N.deleted = 0
       AND _opng_rejestr_widzi(v_person, IFNULL(NULLIF(N.ugrpGUID, ''), 'ALL')) <> 0
     ORDER BY o.lp, o.idn;
  ELSE
  DROP TEMPORARY TABLE IF EXISTS _towr_etykiety_klucze;
  CREATE TEMPORARY TABLE _towr_etykiety_klucze (
    nr INT NOT NULL,
    GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY);
  IF p_action = 'TOWR_NALEPKI' THEN
    INSERT INTO _towr_etykiety_klucze (nr, GUID) VALUES (1, LEFT(CONVERT(IFNULL(p_guid, '') USING cp1250), 38));
  ELSE
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
      INSERT IGNORE INTO _towr_etykiety_klucze (nr, GUID)
        SELECT c.idn, LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c
         WHERE c.GUID IS NOT NULL ORDER BY c.idn;
    END;
  END IF;
  SELECT ROW_NUMBER() OVER (ORDER BY k.nr, T.symbol) AS lp, T.GUID, T.symbol,
         IF(T.NazwaNaEtykiecie <> '', T.NazwaNaEtykiecie, T.Nazwa) AS nazwa, T.kod_kreskowy,
         IFNULL(J.Nazwa, '') AS JednostkaStr, IFNULL(JP.Nazwa, '') AS JednostkaPomStr,
         T.przelicznik_l, T.przelicznik_m, T.waga,
         ROUND(C.cena, 2) AS cena_netto, ROUND(C.cenabrt, 2) AS cena_cennik,
         IF(T.waga > 0 AND C.cenabrt IS NOT NULL, ROUND(C.cenabrt / T.waga, 2), NULL) AS cena_waga,
         IF(T.jednostka_pom > 0 AND JP.idn IS NOT NULL AND T.przelicznik_l > 0 AND T.przelicznik_m > 0
            AND C.cenabrt IS NOT NULL, ROUND(C.cenabrt * T.przelicznik_m / T.przelicznik_l, 2), NULL) AS cena_jednostkipom,
         TRIM(SUBSTRING_INDEX(IFNULL(T.sklad, ''), '|', -1)) AS sklad,
         CAST(NULL AS DOUBLE) AS ilosc, CAST(NULL AS DATE) AS termin_waznosci
    FROM _towr_etykiety_klucze k
    JOIN @AUTH@.TowrNg T ON T.GUID = k.GUID AND T.deleted = 0
    LEFT JOIN @AUTH@.Jednostki J ON J.idn = T.jednostka
    LEFT JOIN @AUTH@.Jednostki JP ON JP.idn = T.jednostka_pom AND T.jednostka_pom > 0
    LEFT JOIN @AUTH@.cennik C ON C.idntowr = T.GUID AND C.czyzakup = 0 AND C.klasa = v_klasa AND C.waluta = 0
   WHERE _opng_rejestr_widzi(v_person, T.ugrpGUID) <> 0
   ORDER BY k.nr, T.symbol;
  DROP TEMPORARY TABLE IF EXISTS _towr_etykiety_klucze;
  END IF;
END
