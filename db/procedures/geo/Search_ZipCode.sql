CREATE OR REPLACE PROCEDURE Search_ZipCode(IN p_action VARCHAR(40), IN p1 VARCHAR(255), IN p2 VARCHAR(38),
                                           IN p3 VARCHAR(38))
  READS SQL DATA SQL SECURITY INVOKER
  -- Postal codes.
  --   'ZipCode_ID_Adr' (code, street): SearchText of a row of the street,
  --     the row of the given code first;
  --   'ZipCode_ID_Miejsca' (code, locality): the same for a locality;
  --   '' (text): rows whose search text begins with the text, or, for a
  --     text that does not begin with a digit, whose locality does
  --     (ID, SearchText, Info), at most 50, the exact text first; a code
  --     typed without its dash ("80429", "80 429") is read as "80-429";
  --   'ID' (row key): ZipCode, ID_Miejsca, ID_Adr, AddrText;
  --   'Find_ZipCode_By_Miasto_Ulica' ('', locality, street): the code of
  --     the street in the locality, else of the locality; no row when the
  --     register has none.
BEGIN
  DECLARE v_text VARCHAR(255) DEFAULT TRIM(IFNULL(p1, ''));

  -- Two digits and then a space or a third digit: the code typed as people
  -- write it without the dash.
  IF IFNULL(p_action, '') = '' AND v_text REGEXP '^[0-9]{2}( +)?[0-9]' THEN
    SET v_text = CONCAT(LEFT(v_text, 2), '-', TRIM(LEADING ' ' FROM SUBSTRING(v_text, 3)));
  END IF;

  IF p_action = 'ZipCode_ID_Adr' THEN
    SELECT SearchText FROM geo_kelt_kody
     WHERE IFNULL(p2, '') <> '' AND ID_Adr = p2
     ORDER BY ZipCode = v_text DESC, SearchText LIMIT 1;
  ELSEIF p_action = 'ZipCode_ID_Miejsca' THEN
    SELECT SearchText FROM geo_kelt_kody
     WHERE IFNULL(p2, '') <> '' AND ID_Miejsca = p2
     ORDER BY ZipCode = v_text DESC, ID_Adr = '' DESC, SearchText LIMIT 1;
  ELSEIF IFNULL(p_action, '') = '' THEN
    IF v_text REGEXP '^[0-9]' THEN
      SELECT x.ID, x.SearchText, CONCAT_WS(', ', CONCAT('gm. ', NULLIF(x.Gmina, '')), CONCAT('pow. ', NULLIF(x.Powiat, '')),
                                           CONCAT('woj. ', NULLIF(x.Wojewodztwo, ''))) AS Info
        FROM ((SELECT 0 AS r, k.* FROM geo_kelt_kody k WHERE k.SearchText LIKE v_text ORDER BY k.SearchText, k.ID LIMIT 50)
              UNION ALL
              (SELECT 1, k.* FROM geo_kelt_kody k
                WHERE k.SearchText LIKE CONCAT(v_text, '%') AND NOT k.SearchText LIKE v_text
                ORDER BY k.SearchText, k.ID LIMIT 50)) x
       ORDER BY x.r, x.SearchText, x.ID LIMIT 50;
    ELSE
      SELECT x.ID, x.SearchText, CONCAT_WS(', ', CONCAT('gm. ', NULLIF(x.Gmina, '')), CONCAT('pow. ', NULLIF(x.Powiat, '')),
                                           CONCAT('woj. ', NULLIF(x.Wojewodztwo, ''))) AS Info
        FROM ((SELECT 0 AS r, k.* FROM geo_kelt_kody k
                WHERE v_text <> '' AND k.Miejscowosc LIKE v_text ORDER BY k.Miejscowosc, k.ID LIMIT 50)
              UNION ALL
              (SELECT 1, k.* FROM geo_kelt_kody k
                WHERE v_text <> '' AND k.Miejscowosc LIKE CONCAT(v_text, '%') AND NOT k.Miejscowosc LIKE v_text
                ORDER BY k.Miejscowosc, k.ID LIMIT 50)) x
       ORDER BY x.r, x.Miejscowosc, x.ID LIMIT 50;
    END IF;
  ELSEIF p_action = 'ID' THEN
    SELECT ZipCode, ID_Miejsca, ID_Adr,
           CONCAT_WS(', ', NULLIF(CONCAT_WS(' ', NULLIF(Ulica, ''), NULLIF(Numery, '')), ''),
                     CONCAT(ZipCode, ' ', Miejscowosc)) AS AddrText
      FROM geo_kelt_kody WHERE ID = v_text;
  ELSEIF p_action = 'Find_ZipCode_By_Miasto_Ulica' THEN
    SELECT ZipCode FROM geo_kelt_kody
     WHERE IFNULL(p2, '') <> '' AND ID_Miejsca = p2
     ORDER BY (IFNULL(p3, '') <> '' AND ID_Adr = p3) DESC, ID_Adr = '' DESC, ZipCode LIMIT 1;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Search_ZipCode: nieznana operacja.';
  END IF;
END
