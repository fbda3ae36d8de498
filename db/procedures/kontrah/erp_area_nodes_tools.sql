CREATE OR REPLACE PROCEDURE erp_area_nodes_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                 IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'select.lokalizacje.podtypy': the symbols a location may take: the
  -- dictionary ERP_LOC_PODTYPY and every symbol locations already use, each
  -- once, in alphabetical order.
BEGIN
  IF p_action = 'select.lokalizacje.podtypy' THEN
    SELECT symbol FROM (
      SELECT `Value` AS symbol FROM slowniki_pierwotne WHERE Slownik_GUID = 'ERP_LOC_PODTYPY'
      UNION
      SELECT Symbol FROM erp_area_nodes WHERE Type = 'LOC' AND deleted = 0 AND Symbol <> ''
    ) S ORDER BY symbol;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_area_nodes_tools: nieznana operacja.';
  END IF;
END
