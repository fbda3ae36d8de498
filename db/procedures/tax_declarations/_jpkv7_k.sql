CREATE OR REPLACE FUNCTION _jpkv7_k(p_name VARCHAR(10), p_value DECIMAL(18, 2))
  RETURNS VARCHAR(80) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- One amount element of a JPK_V7 file ("<tns:K_19>100.00</tns:K_19>"; a
  -- declaration cell P_.. in whole złoty), nothing for zero.
  RETURN IF(IFNULL(p_value, 0) = 0, '',
            CONCAT('<tns:', p_name, '>', IF(LEFT(p_name, 2) = 'P_', CAST(CAST(ROUND(p_value) AS SIGNED) AS CHAR), CAST(p_value AS CHAR)),
                   '</tns:', p_name, '>'))
