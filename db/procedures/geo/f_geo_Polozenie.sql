CREATE OR REPLACE FUNCTION f_geo_Polozenie(p_gmi VARCHAR(38), p_pow VARCHAR(38))
  RETURNS VARCHAR(220) CHARSET cp1250
  READS SQL DATA SQL SECURITY DEFINER
  -- The units a locality lies in as the locality search shows them after its
  -- name, " (gm. Gdańsk, pow. Gdańsk)"; empty unless both units are known.
BEGIN
  RETURN IFNULL((SELECT CONCAT(' (gm. ', g.Nazwa, ', pow. ', p.Nazwa, ')')
                   FROM @AUTH@.geo_kelt_gmi g JOIN @AUTH@.geo_kelt_pow p ON p.ID = p_pow
                  WHERE g.ID = p_gmi), '');
END
