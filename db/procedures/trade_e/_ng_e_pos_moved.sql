CREATE OR REPLACE FUNCTION _ng_e_pos_moved(p_guid VARCHAR(38), p_pos VARCHAR(38), p_prec INT)
  RETURNS TINYINT READS SQL DATA SQL SECURITY DEFINER
  -- Whether the save of the copy of document p_guid changes what position
  -- p_pos moves: the position is new or removed, or its goods, quantity (at
  -- the quantities' precision p_prec), service mark, warehouses, order line,
  -- draft mark or kind differ from the saved ones. A position the save
  -- leaves as it was touches no order line.
RETURN NOT EXISTS (
  SELECT 1 FROM @AUTH@.oppo_e e JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e
    JOIN @AUTH@.oppo o ON o.GUID = e.GUID AND o.GUIDNg = p_guid
   WHERE e.IdnOper_e = p_guid AND e.GUID = p_pos AND o.deleted = 0 AND o.tymczasowa = h.tymczasowa
     AND o.rodzaj = h.rodzaj AND ROUND(o.ilosc, p_prec) = ROUND(e.ilosc, p_prec) AND o.IdnTowr = e.IdnTowr
     AND o.usluga = e.usluga AND o.zmagazynu = IF(e.zmagazynu = 0, h.zmagazynu, e.zmagazynu)
     AND o.domagazynu = IF(e.domagazynu = 0, h.domagazynu, e.domagazynu) AND o.GUIDzm = e.GUIDzm)
