CREATE OR REPLACE PROCEDURE geo_AdrTypePrepareItems(IN p_action VARCHAR(20), IN p_table VARCHAR(38))
  READS SQL DATA SQL SECURITY INVOKER
  -- The address types ("ADR_TYPE") an object of the table may have: Value
  -- (the code kept in AdrTyp) and DisplayValue, in their order.
BEGIN
  SELECT `Value`, DisplayValue FROM geo_kelt_adr_typ WHERE objTable = p_table ORDER BY Kolejnosc, `Value`;
END
