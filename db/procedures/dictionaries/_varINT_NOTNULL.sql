CREATE OR REPLACE FUNCTION _varINT_NOTNULL(p_value TEXT)
  RETURNS INT
  DETERMINISTIC NO SQL
  -- _VarInt of the value, with 0 for NULL: a count or a flag computed by a
  -- sub-select that finds no row still gives the client a number.
RETURN IFNULL(_VarInt(p_value), 0)
