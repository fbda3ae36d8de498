CREATE OR REPLACE PROCEDURE geo_GetLookups(IN p_action VARCHAR(20), IN p1 VARCHAR(38), IN p2 VARCHAR(38),
                                           IN p3 VARCHAR(100), IN p4 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- Lists of the address dialogs:
  --   'WOJ': voivodeships (ID, Nazwa);
  --   'POW' (voivodeship, '', name text): counties of the voivodeship or of
  --     every one, whose name begins with the text;
  --   'GMI' ('', county, name text): communes likewise;
  --   'COUNTRY': countries (Flag, FullName, Code, CodeISO), Poland first.
  -- The name text is a LIKE pattern with its wildcards escaped by the caller.
BEGIN
  DECLARE v_text VARCHAR(100) DEFAULT TRIM(IFNULL(p3, ''));
  IF p_action = 'WOJ' THEN
    SELECT ID, Nazwa FROM geo_kelt_woj ORDER BY Nazwa;
  ELSEIF p_action = 'POW' THEN
    SELECT p.ID, p.Nazwa, CONCAT(p.Nazwa, IF(p.Nazwa_Dod <> '', CONCAT(' (', p.Nazwa_Dod, ')'), ''),
                                 IFNULL(CONCAT(', woj. ', w.Nazwa), '')) AS Info,
           p.Nazwa_Dod, p.Typ_Pow, p.ID_WOJ, p.ID_WOJ AS Woj_ID, IFNULL(w.Nazwa, '') AS Woj_Str, p.GUS_WOJ, p.GUS_POW,
           p.Stan_Na
      FROM geo_kelt_pow p LEFT JOIN geo_kelt_woj w ON w.ID = p.ID_WOJ
     WHERE (IFNULL(p1, '') = '' OR p.ID_WOJ = p1) AND p.Nazwa LIKE CONCAT(v_text, '%')
     ORDER BY p.Nazwa, p.ID LIMIT 500;
  ELSEIF p_action = 'GMI' THEN
    SELECT g.ID, g.Nazwa, CONCAT(g.Nazwa, IF(g.Nazwa_Dod <> '', CONCAT(' (', g.Nazwa_Dod, ')'), ''),
                                 IFNULL(CONCAT(', pow. ', g.Pow_Str), '')) AS Info,
           g.Nazwa_Dod, g.ID_POW, g.ID_POW AS Pow_ID, IFNULL(g.Pow_Str, '') AS Pow_Str, g.ID_WOJ AS ID_Woj,
           g.ID_WOJ AS Woj_ID, IFNULL(g.Woj_Str, '') AS Woj_Str, g.Typ_GMI, g.GUS_WOJ, g.GUS_POW, g.GUS_GMI, g.Stan_Na
      FROM v_geo_kelt_adm_gmi g
     WHERE (IFNULL(p2, '') = '' OR g.ID_POW = p2) AND g.Nazwa LIKE CONCAT(v_text, '%')
     ORDER BY g.Nazwa, g.ID LIMIT 500;
  ELSEIF p_action = 'COUNTRY' THEN
    SELECT Flag, NAZWA AS FullName, idn_kraju AS Code, CodeISO FROM Kraje ORDER BY idn_kraju <> 'PL', NAZWA;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_GetLookups: nieznana operacja.';
  END IF;
END
