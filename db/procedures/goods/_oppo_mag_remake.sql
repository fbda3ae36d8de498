CREATE OR REPLACE PROCEDURE _oppo_mag_remake(IN p_ids LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The movement rows of the positions whose keys (idn) the JSON array
  -- p_ids lists, made as oppo_mag_au makes each position's: the rows of
  -- their GUIDs go, and a receipt and an issue row come for each position
  -- in key order, each only for a warehouse it names. For the statements
  -- that change many positions with the rows' own work deferred.
  -- Internal: called by zelto_oppo_mag_tool and _ng_e_apply_positions only
  -- (not granted).
BEGIN
  IF p_ids IS NOT NULL THEN
    DELETE M FROM JSON_TABLE(p_ids, '$[*]' COLUMNS (idn INT PATH '$')) J
      STRAIGHT_JOIN @AUTH@.oppo_core P ON P.idn = J.idn
      STRAIGHT_JOIN @AUTH@.oppo_mag M ON M.guid = P.GUID;
    INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
      SELECT P.GUID, P.IdnTowr, IF(S.side = 1, P.domagazynu, P.zmagazynu),
             IF(S.side = 1, 1, -1) * _oppo_ilosc_ruchu(P.rodzaj, P.ilosc),
             IF(S.side = 1, 1, -1) * _oppo_ilosc_ruchu(P.rodzaj, P.ilosc) > 0
               OR (_oppo_ilosc_ruchu(P.rodzaj, P.ilosc) = 0 AND S.side = 1), P.tymczasowa
        FROM JSON_TABLE(p_ids, '$[*]' COLUMNS (idn INT PATH '$')) J
        STRAIGHT_JOIN @AUTH@.oppo_core P ON P.idn = J.idn
        JOIN (SELECT 1 AS side UNION ALL SELECT 2) S
       WHERE IF(S.side = 1, P.domagazynu, P.zmagazynu) > 0
       ORDER BY P.idn, S.side;
  END IF;
END
