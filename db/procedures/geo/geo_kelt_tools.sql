CREATE OR REPLACE PROCEDURE geo_kelt_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                           IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'search.ulice.miejsca.initialize': the address register's searches
  -- read the register's own indexed tables and need no preparation per
  -- session here; the call answers whether the register holds places.
BEGIN
  IF p_action = 'search.ulice.miejsca.initialize' THEN
    SELECT EXISTS (SELECT 1 FROM geo_kelt_miejsca LIMIT 1) AS gotowe;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_tools: nieznana operacja.';
  END IF;
END
