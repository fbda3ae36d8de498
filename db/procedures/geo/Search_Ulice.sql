CREATE OR REPLACE PROCEDURE Search_Ulice(IN p_action VARCHAR(20), IN p_text VARCHAR(200), IN p_miejsce VARCHAR(38),
                                         IN p_ulica VARCHAR(38), IN p5 VARCHAR(50), IN p6 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'search': streets (ID_Adresu, DisplayValue, Info, ID_Miejsca_Src).
  --   With a street key: that street.
  --   With a locality: its streets whose main name begins with the text
  --     (all its streets for an empty text).
  --   Otherwise: the streets of every locality beginning with the text
  --     (Info: the locality's name).
  -- Names equal to the text come first, then by name; at most 50. The text
  -- is a LIKE pattern with its wildcards escaped by the caller. A street
  -- withdrawn from the register (kept for the addresses that use it) is
  -- found by its key only.
BEGIN
  DECLARE v_text VARCHAR(200) DEFAULT TRIM(IFNULL(p_text, ''));
  DECLARE v_miejsce VARCHAR(38) DEFAULT IFNULL(p_miejsce, '');

  IF p_action <> 'search' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Search_Ulice: nieznana operacja.';
  END IF;
  IF IFNULL(p_ulica, '') <> '' THEN
    SELECT a.ID AS ID_Adresu,
           CONCAT(a.Nazwa_1, IF(a.Nazwa_2 <> '', CONCAT(' ', a.Nazwa_2), ''), IF(a.Cecha <> '', CONCAT(' (', a.Cecha, ')'), ''))
             AS DisplayValue,
           CONCAT(IFNULL(m.Nazwa, ''), IFNULL(CONCAT(' (gm. ', g.Nazwa, ')'), '')) AS Info, a.ID_Miejsca AS ID_Miejsca_Src
      FROM geo_kelt_adresy a
      LEFT JOIN geo_kelt_miejsca m ON m.ID = a.ID_Miejsca
      LEFT JOIN geo_kelt_gmi g ON g.ID = m.ID_GMI
     WHERE a.ID = p_ulica AND (v_miejsce = '' OR a.ID_Miejsca = v_miejsce);
  ELSE
    -- In the index's order a name equal to the text comes before the
    -- longer names that begin with it. Across localities the index holds all
    -- the rows show (the locality's name kept with the street).
    IF v_miejsce <> '' THEN
      SELECT a.ID AS ID_Adresu,
             CONCAT(a.Nazwa_1, IF(a.Nazwa_2 <> '', CONCAT(' ', a.Nazwa_2), ''), IF(a.Cecha <> '', CONCAT(' (', a.Cecha, ')'), ''))
               AS DisplayValue,
             CONCAT(IFNULL(m.Nazwa, ''), IFNULL(CONCAT(' (gm. ', g.Nazwa, ')'), '')) AS Info, a.ID_Miejsca AS ID_Miejsca_Src
        FROM geo_kelt_adresy a
        LEFT JOIN geo_kelt_miejsca m ON m.ID = a.ID_Miejsca
        LEFT JOIN geo_kelt_gmi g ON g.ID = m.ID_GMI
       WHERE a.ID_Miejsca = v_miejsce AND a.Nazwa_1 LIKE CONCAT(v_text, '%') AND a.Wycofana = 0
       ORDER BY a.Nazwa_1, a.ID
       LIMIT 50;
    ELSE
      SELECT a.ID AS ID_Adresu,
             CONCAT(a.Nazwa_1, IF(a.Nazwa_2 <> '', CONCAT(' ', a.Nazwa_2), ''), IF(a.Cecha <> '', CONCAT(' (', a.Cecha, ')'), ''))
               AS DisplayValue,
             a.Miejscowosc AS Info, a.ID_Miejsca AS ID_Miejsca_Src
        FROM geo_kelt_adresy a
       WHERE v_text <> '' AND a.Nazwa_1 LIKE CONCAT(v_text, '%') AND a.Wycofana = 0
       ORDER BY a.Nazwa_1, a.ID
       LIMIT 50;
    END IF;
  END IF;
END
