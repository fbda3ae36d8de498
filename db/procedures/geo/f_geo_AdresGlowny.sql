CREATE OR REPLACE FUNCTION f_geo_AdresGlowny(p_table VARCHAR(38), p_guid VARCHAR(38))
  RETURNS VARCHAR(500) CHARSET cp1250
  READS SQL DATA SQL SECURITY DEFINER
  -- The main address of an object as its address rows compose it: the one of
  -- type F, else another; of several, the last in order (one pass over the
  -- object's rows, no sort). Empty without address rows.
BEGIN
  RETURN IFNULL((SELECT SUBSTRING(MAX(CONCAT(l.AdrTyp LIKE '%;F;%', l.Adres)), 2)
                   FROM @AUTH@.geo_kelt_adr_link l WHERE l.objGUID = p_guid AND l.objTable = p_table), '');
END
