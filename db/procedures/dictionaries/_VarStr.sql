CREATE OR REPLACE FUNCTION _VarStr(p_value TEXT)
  RETURNS VARCHAR(255)
  DETERMINISTIC NO SQL
  -- The value as a VARCHAR(255) column of the database's character set:
  -- computed texts and numbers shown as text get a text field of one size
  -- (a longer text is cut to 255 characters).
RETURN LEFT(p_value, 255)
