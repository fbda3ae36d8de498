CREATE OR REPLACE FUNCTION _oppo_ilosc_ruchu(p_rodzaj INT, p_ilosc DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- What a position of kind p_rodzaj with quantity p_ilosc moves in its
  -- kind's stock direction: into its receiving warehouse (domagazynu) and
  -- out of its issuing one (zmagazynu). A document's quantity counts
  -- whatever its sign; a correction's position holds the change of the
  -- corrected quantity, and its warehouses are the corrected document's
  -- crossed, so a lowered quantity (negative) moves goods back by its
  -- kind's direction and a raised one (positive) against it: a sale's
  -- correction that raises a quantity issues the goods. The kinds are the
  -- stock-moving corrections of _opng_kinds (klasa 1, kierunek_mag 0 or 2);
  -- the program's stock statements name the same kinds.
BEGIN
  RETURN IF(p_rodzaj IN (3, 4, 7, 8, 65, 66, 85, 86, 90), -p_ilosc, ABS(p_ilosc));
END
