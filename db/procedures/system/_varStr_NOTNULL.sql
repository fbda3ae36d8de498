CREATE OR REPLACE FUNCTION _varStr_NOTNULL(p_value TEXT)
  RETURNS TEXT CHARSET cp1250 COLLATE cp1250_polish_ci
  DETERMINISTIC NO SQL
  -- The text, or an empty text for NULL (a text column that is never NULL).
RETURN IFNULL(p_value, '')
