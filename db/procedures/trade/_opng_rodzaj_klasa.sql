CREATE OR REPLACE FUNCTION _opng_rodzaj_klasa(p_rodzaj INT)
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The class of an operation kind, as the program's table of kinds has
  -- it: 1 a correction, 2 a stock-taking, 0 any other kind.
BEGIN
  IF p_rodzaj IN (3, 4, 7, 8, 25, 26, 31, 32, 35, 48, 49, 64, 65, 66, 78, 84, 85, 86, 88, 89, 90) THEN
    RETURN 1;
  END IF;
  IF p_rodzaj IN (39, 67, 68) THEN
    RETURN 2;
  END IF;
  RETURN 0;
END
