CREATE OR REPLACE PROCEDURE geo_Search_Country(IN p_action VARCHAR(20), IN p_text VARCHAR(100), IN p_key VARCHAR(8))
  READS SQL DATA SQL SECURITY INVOKER
  -- Countries (Code, FullName, LkSearch): by key (the name first), or those whose name or
  -- code begins with the text (a LIKE pattern with its wildcards escaped by
  -- the caller), names equal to the text first.
BEGIN
  DECLARE v_text VARCHAR(100) DEFAULT TRIM(IFNULL(p_text, ''));
  IF IFNULL(p_key, '') <> '' THEN
    SELECT NAZWA AS FullName, idn_kraju AS Code, CONCAT(NAZWA, ' (', idn_kraju, ')') AS LkSearch
      FROM Kraje WHERE idn_kraju = p_key;
  ELSE
    SELECT x.Code, x.FullName, CONCAT(x.FullName, ' (', x.Code, ')') AS LkSearch
      FROM ((SELECT 0 AS r, idn_kraju AS Code, NAZWA AS FullName FROM Kraje
              WHERE v_text <> '' AND (NAZWA LIKE v_text OR idn_kraju LIKE v_text))
            UNION
            (SELECT 1, idn_kraju, NAZWA FROM Kraje
              WHERE NAZWA LIKE CONCAT(v_text, '%') AND NOT NAZWA LIKE v_text AND NOT idn_kraju LIKE v_text)) x
     ORDER BY x.r, x.FullName LIMIT 50;
  END IF;
END
