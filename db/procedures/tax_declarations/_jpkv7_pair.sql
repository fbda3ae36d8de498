CREATE OR REPLACE FUNCTION _jpkv7_pair(p_base VARCHAR(10), p_net DECIMAL(18, 2), p_tax VARCHAR(10), p_vat DECIMAL(18, 2))
  RETURNS VARCHAR(160) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A base with its tax (both written when either is not zero), nothing else.
  RETURN IF(IFNULL(p_net, 0) = 0 AND IFNULL(p_vat, 0) = 0, '',
            CONCAT('<tns:', p_base, '>', IF(LEFT(p_base, 2) = 'P_', CAST(CAST(ROUND(p_net) AS SIGNED) AS CHAR), CAST(p_net AS CHAR)), '</tns:', p_base,
                   '><tns:', p_tax, '>', IF(LEFT(p_tax, 2) = 'P_', CAST(CAST(ROUND(p_vat) AS SIGNED) AS CHAR), CAST(p_vat AS CHAR)), '</tns:', p_tax, '>'))
