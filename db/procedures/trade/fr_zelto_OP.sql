CREATE OR REPLACE PROCEDURE fr_zelto_OP(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_scenario VARCHAR(38),
                                        IN p_a VARCHAR(255), IN p_b VARCHAR(255), IN p_c VARCHAR(255),
                                        IN p_d VARCHAR(255), IN p_e VARCHAR(255), IN p_f VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The print data of trade documents by action. 'ZM_NG_SERYJNE': the
  -- headers of the orders a serial print (pallet labels) goes through: the
  -- order p_guid when given, else the orders ticked in the session's
  -- tmp_Prn_Chk_GUID (no rows when the session has no such table), each once,
  -- in the orders' own order. Reads only, with the caller's rights: it reads
  -- nothing the account cannot read itself.
BEGIN
  IF p_action = 'ZM_NG_SERYJNE' THEN
    IF IFNULL(p_guid, '') <> '' THEN
      SELECT z.* FROM zmng z WHERE z.GUID = p_guid ORDER BY z.idn;
    ELSE
      BEGIN
        DECLARE EXIT HANDLER FOR 1146, 1142, 1054
          SELECT z.* FROM zmng z WHERE 0 = 1;
        SELECT z.* FROM zmng z
         WHERE z.GUID <> '' AND z.GUID IN (SELECT CONVERT(c.GUID USING cp1250) COLLATE cp1250_polish_ci FROM tmp_Prn_Chk_GUID c)
         ORDER BY z.idn;
      END;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku.';
  END IF;
END
