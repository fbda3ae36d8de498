CREATE OR REPLACE FUNCTION _ceny_reg(p_key VARCHAR(50), p_subpath VARCHAR(100), p_column CHAR(1), p_default INT)
  RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
  -- A setting of the program's store for every year (Rok 0), as the price
  -- road of the client reads it: the integer (p_column 'I') or the Boolean
  -- as 1/0 ('B') under "Kelt\SYSTEM\SORVAN" or its sub-path; p_default
  -- when the setting is not stored or holds Null.
RETURN IFNULL((SELECT IF(p_column = 'B', ValueB <> 0, ValueI) FROM IReg
                WHERE IdPath = IF(p_subpath = '', 'Kelt\\SYSTEM\\SORVAN', CONCAT('Kelt\\SYSTEM\\SORVAN\\', p_subpath))
                  AND IdKey = p_key AND Rok = 0
                ORDER BY IF(p_column = 'B', ValueB, ValueI) IS NULL LIMIT 1), p_default)
