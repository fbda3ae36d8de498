CREATE OR REPLACE PROCEDURE zelto_rozrach_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The settlement state of a counterparty (p1 its GUID). Settlements are
  -- not kept yet, so both lists answer with their columns and no rows:
  --   'SELECT_NIEROZLICZONE_DOC' the unsettled documents
  --   'SELECT_SHORT_INFO'        the summary (r_info, r_Value, r_Descr)
BEGIN
  IF p_action = 'SELECT_NIEROZLICZONE_DOC' THEN
    SELECT CAST('' AS CHAR(38)) AS `GUID`, CAST('' AS CHAR(10)) AS RodzajStr, CAST('' AS CHAR(50)) AS NrDokFin,
           CAST(NULL AS DATE) AS Datawystaw, CAST(NULL AS DATE) AS DataPlatnosci,
           CAST(0 AS DECIMAL(15, 2)) AS CKwota, CAST(0 AS DECIMAL(15, 2)) AS CPozostalo,
           CAST(0 AS DECIMAL(15, 2)) AS CRozliczone, 0 AS Dni, CAST(NULL AS DATE) AS DataSprzed,
           CAST('' AS CHAR(50)) AS NazwaPlatnosci, CAST('' AS CHAR(250)) AS Opis
     LIMIT 0;
  ELSEIF p_action = 'SELECT_SHORT_INFO' THEN
    SELECT CAST('' AS CHAR(100)) AS r_info, CAST('' AS CHAR(50)) AS r_Value, CAST('' AS CHAR(250)) AS r_Descr
     LIMIT 0;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_rozrach_tools: nieznana operacja.';
  END IF;
END
