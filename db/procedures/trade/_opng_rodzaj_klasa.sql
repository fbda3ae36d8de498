CREATE OR REPLACE FUNCTION _opng_rodzaj_klasa(p_rodzaj INT)
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The class of an operation kind in the server's table of the built-in
  -- kinds (_opng_kinds): 1 a correction, 2 a stock-taking; -1 for a kind
  -- outside the table.
BEGIN
  DECLARE v_klasa INT DEFAULT -1;
  SELECT klasa INTO v_klasa FROM @AUTH@._opng_kinds WHERE rodzaj = p_rodzaj;
  RETURN v_klasa;
END
