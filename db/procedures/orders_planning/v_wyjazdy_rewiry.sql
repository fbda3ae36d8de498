CREATE OR REPLACE SQL SECURITY DEFINER VIEW v_wyjazdy_rewiry AS
  -- The districts of the trips (area nodes "REW") the session's person
  -- sees (_zmng_widoczne: of his user groups, of none, or all for an
  -- administrator), also those marked deleted, so that they can be
  -- restored; with the division above each and its customers' count.
  SELECT r.GUID, r.Symbol, r.Nazwa, r.ugrpGUID, r.deleted, r.ParentGUID, IFNULL(p.Nazwa, '') AS Oddzial_Nazwa,
         (SELECT COUNT(*) FROM erp_area_nodes l WHERE l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0
             AND l.KontrGUID <> '') AS IleKontrah
    FROM erp_area_nodes r LEFT JOIN erp_area_nodes p ON p.GUID = r.ParentGUID
   WHERE r.Type = 'REW' AND _zmng_widoczne(r.ugrpGUID);
