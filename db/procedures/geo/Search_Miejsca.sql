CREATE OR REPLACE PROCEDURE Search_Miejsca(IN p_action VARCHAR(20), IN p_text VARCHAR(200), IN p_id VARCHAR(38),
                                           IN p_gmi VARCHAR(38), IN p_pow VARCHAR(38), IN p_woj VARCHAR(38),
                                           IN p_country VARCHAR(8), IN p_extra VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- Localities.
  --   '' with a text: the localities of the country ('' is "PL") whose name
  --     begins with the text, the names equal to it first, then by name,
  --     towns before villages of one name; at most 50 (ID, Info, Nazwa);
  --   '' with a key: that locality (of the country when one is given);
  --   'ADM': the localities of the chosen commune, county or voivodeship
  --     whose name begins with the text (ID, Nazwa, Info, Gmi_Str, Pow_Str,
  --     Woj_Str, ID_WOJ, ID_POW, ID_GMI), at most 500.
  -- The text is a LIKE pattern with its wildcards escaped by the caller;
  -- names compare in the database's collation, through its indexes. A
  -- locality withdrawn from the register (kept for the addresses that use
  -- it) is found by its key only.
BEGIN
  DECLARE v_text VARCHAR(200) DEFAULT TRIM(IFNULL(p_text, ''));
  DECLARE v_country VARCHAR(8) DEFAULT IF(IFNULL(p_country, '') = '', 'PL', p_country);

  IF IFNULL(p_action, '') = '' THEN
    IF IFNULL(p_id, '') <> '' THEN
      SELECT m.ID, CONCAT(m.Nazwa, m.Polozenie) AS Info, m.Nazwa
        FROM geo_kelt_miejsca m
       WHERE m.ID = p_id AND (IFNULL(p_country, '') = '' OR m.IDCountry = p_country);
    ELSE
      -- In the index's order a name equal to the text comes before the
      -- longer names that begin with it; the index holds all the rows show
      -- (the units' text kept with the locality), so no unit is read.
      SELECT m.ID, CONCAT(m.Nazwa, m.Polozenie) AS Info, m.Nazwa
        FROM geo_kelt_miejsca m
       WHERE v_text <> '' AND m.IDCountry = v_country AND m.Nazwa LIKE CONCAT(v_text, '%') AND m.Wycofana = 0
       ORDER BY m.Nazwa, m.Ranga, m.ID
       LIMIT 50;
    END IF;
  ELSEIF p_action = 'ADM' THEN
    SELECT m.ID, m.Nazwa, CONCAT(m.Nazwa, m.Polozenie) AS Info,
           IFNULL(g.Nazwa, '') AS Gmi_Str, IFNULL(p.Nazwa, '') AS Pow_Str, IFNULL(w.Nazwa, '') AS Woj_Str,
           m.ID_WOJ, m.ID_POW, m.ID_GMI
      FROM geo_kelt_miejsca m
      LEFT JOIN geo_kelt_gmi g ON g.ID = m.ID_GMI
      LEFT JOIN geo_kelt_pow p ON p.ID = m.ID_POW
      LEFT JOIN geo_kelt_woj w ON w.ID = m.ID_WOJ
     WHERE m.Nazwa LIKE CONCAT(v_text, '%') AND m.Wycofana = 0
       AND (IFNULL(p_gmi, '') = '' OR m.ID_GMI = p_gmi)
       AND (IFNULL(p_pow, '') = '' OR m.ID_POW = p_pow)
       AND (IFNULL(p_woj, '') = '' OR m.ID_WOJ = p_woj)
     ORDER BY m.Nazwa, m.Ranga, m.ID
     LIMIT 500;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Search_Miejsca: nieznana operacja.';
  END IF;
END
