CREATE OR REPLACE PROCEDURE erp_search_similar_(IN p_action VARCHAR(40), IN p_text VARCHAR(250), IN p3 VARCHAR(50),
                                                IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'SEARCH_TOWAR_LIKE.MULTI': the goods cards not deleted that a typed
  -- text finds (Result_Key and GUID: the card, Result_Text: its symbol and
  -- name): a bar code equal to the text first, then symbols and then names
  -- beginning with it; at most 50. The text is taken as typed: its LIKE
  -- wildcards match themselves.
BEGIN
  DECLARE v_text VARCHAR(250) DEFAULT TRIM(IFNULL(p_text, ''));
  DECLARE v_like VARCHAR(600);
  IF IFNULL(p_action, '') <> 'SEARCH_TOWAR_LIKE.MULTI' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_search_similar_: nieznana operacja.';
  END IF;
  SET v_like = CONCAT(REPLACE(REPLACE(REPLACE(v_text, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%');
  SELECT r.GUID AS Result_Key, CAST(CONCAT(r.symbol, ' - ', r.nazwa) AS CHAR(310)) AS Result_Text, r.GUID
    FROM (SELECT t.GUID, t.symbol, t.nazwa, MIN(m.ord) AS ord
            FROM (SELECT GUID, 0 AS ord FROM TowrNg WHERE v_text <> '' AND kod_kreskowy = v_text AND deleted = 0
                  UNION ALL
                  (SELECT GUID, 1 FROM TowrNg WHERE v_text <> '' AND symbol LIKE v_like AND deleted = 0
                    ORDER BY symbol LIMIT 50)
                  UNION ALL
                  (SELECT GUID, 2 FROM TowrNg WHERE v_text <> '' AND nazwa LIKE v_like AND deleted = 0
                    ORDER BY nazwa LIMIT 50)) m
            JOIN TowrNg t ON t.GUID = m.GUID
           GROUP BY t.GUID, t.symbol, t.nazwa) r
   ORDER BY r.ord, r.symbol, r.nazwa, r.GUID
   LIMIT 50;
END
