CREATE OR REPLACE PROCEDURE opng_number_draw(IN p_guid VARCHAR(38), IN p_field VARCHAR(30), IN p_table VARCHAR(20),
                                             IN p_rodzaj INT, IN p_magazyn INT, IN p_template VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of a document being saved, given by the server inside the
  -- save's transaction and written into it: p_field (nrdokfin, nrdokmag,
  -- nrdokkas, lp_ks_podawcza_str, or nrwewn from the internal series,
  -- p_table numwewn) of the header p_guid, which this transaction sees in
  -- opng, not deleted, with that field empty. The series is p_table's of
  -- the numbering kind p_rodzaj (the header's kind, the kind it is numbered
  -- by, or for the warehouse number a warehouse kind) and the header's
  -- warehouse p_magazyn: 1 where the kind shares one series, the warehouse
  -- for the cash kinds, else its group (the warehouse without one), counted
  -- per year of the issue date where the kind's mask holds the year.
  -- The number is made by the server of the kind's mask and the header's
  -- own values (_opng_number_check); p_template, the program's text of it,
  -- is not used: a station cannot choose its number. The caller's session must
  -- be allowed to issue the kind in its period (_numdok_may_issue). A
  -- financial number the unique rule holds for that another header of the
  -- kind and year carries already (also a deleted one: _numdok_is_taken),
  -- or that the rule refuses or another transaction holds the place of
  -- (_opng_number_write), is passed over for the series' next one. Answers
  -- one row: Nr, the counter, and Numer, the number written.
BEGIN
  DECLARE v_idn, v_rodzaj, v_series, v_year, v_nr INT DEFAULT NULL;
  DECLARE v_wystaw DATE;
  DECLARE v_text VARCHAR(100);
  DECLARE v_template VARCHAR(200);
  CALL _opng_number_check(p_guid, p_field, p_table, p_rodzaj, p_magazyn, 0, v_idn, v_rodzaj, v_wystaw, v_series, v_year,
                          v_template);
  CALL _opng_number_give(p_guid, p_field, p_table, p_rodzaj, v_template, v_idn, v_rodzaj, v_wystaw, v_series, v_year,
                         v_nr, v_text);
  SELECT v_nr AS Nr, v_text AS Numer;
END
