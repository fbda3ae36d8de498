CREATE OR REPLACE PROCEDURE erp_vat_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                          IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The server's VAT rates:
  --   'Select.default.IdVat': IdVat, the rate new goods take (the value of
  --     'VAT.Default.IdVat', 15 (23 %) when it is not set or not a rate);
  --   'Select.erp_vat.all': ID, name, shortname, VALUE, visible, not_used,
  --     IdOrder, PrevYear of every rate in the order of IdOrder.
BEGIN
  IF p_action = 'Select.default.IdVat' THEN
    SELECT IFNULL((SELECT v.ID FROM _db_globals g JOIN erp_vat v ON v.ID = CAST(g.`Value` AS INT)
                    WHERE g.`Key` = 'VAT.Default.IdVat' AND g.`Value` REGEXP '^[0-9]{1,9}$' LIMIT 1), 15) AS IdVat;
  ELSEIF p_action = 'Select.erp_vat.all' THEN
    SELECT ID, name, shortname, `VALUE`, visible, not_used, IdOrder, PrevYear FROM erp_vat ORDER BY IdOrder, ID;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_vat_tools: nieznana operacja.';
  END IF;
END
