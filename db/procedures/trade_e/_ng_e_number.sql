CREATE OR REPLACE FUNCTION _ng_e_number(p_mask VARCHAR(100), p_counter INT, p_date DATE, p_magazyn INT)
  RETURNS VARCHAR(100) DETERMINISTIC NO SQL SQL SECURITY DEFINER
  -- A document number from the kind's mask with the counter, the date and
  -- the warehouse only, as the numbering makes it (_numdok_template,
  -- _numdok_fill): the texts the mask may print (%A, %O, %V, %G, %F, %U)
  -- are empty here.
BEGIN
  RETURN _numdok_fill(_numdok_template(p_mask, p_date, p_magazyn, '', '', '', 0, '', ''), p_counter);
END
