-- The demo firm's buyers trade on a credit of 100 000 zł each: their
-- invoices are open receivables, which the credit limit counts at every
-- sale (a limit of 0 would ask at the second invoice).
UPDATE kontrah SET kredyt = 100000 WHERE odbiorca <> 0 AND kredyt = 0 AND no_limit = 0;
