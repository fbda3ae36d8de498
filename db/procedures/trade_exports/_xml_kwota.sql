CREATE OR REPLACE FUNCTION _xml_kwota(p_value DECIMAL(24, 6), p_places INT) RETURNS VARCHAR(40)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- An amount as XML schemas write it: a full stop before p_places
  -- decimals (0 to 6), no grouping, rounded half away from zero; NULL as 0.
BEGIN
  RETURN CASE GREATEST(0, LEAST(6, IFNULL(p_places, 2)))
    WHEN 0 THEN CAST(ROUND(IFNULL(p_value, 0), 0) AS DECIMAL(24, 0))
    WHEN 1 THEN CAST(ROUND(IFNULL(p_value, 0), 1) AS DECIMAL(24, 1))
    WHEN 2 THEN CAST(ROUND(IFNULL(p_value, 0), 2) AS DECIMAL(24, 2))
    WHEN 3 THEN CAST(ROUND(IFNULL(p_value, 0), 3) AS DECIMAL(24, 3))
    WHEN 4 THEN CAST(ROUND(IFNULL(p_value, 0), 4) AS DECIMAL(24, 4))
    ELSE CAST(ROUND(IFNULL(p_value, 0), 6) AS DECIMAL(24, 6)) END;
END
